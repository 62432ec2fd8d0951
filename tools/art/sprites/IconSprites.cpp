// Icons for the menus and the HUD. Glyph-like pictures on a transparent ground (the button
// behind gives them their disc), drawn to read at 32 pixels.
#include <cmath>

#include "Shapes.h"
#include "SpriteRegistry.h"

namespace Brenso::Art {
namespace {

// Draws small pictures, most of them a light shape with a dark outline so that they stand out on
// any button colour. Arrow, Coin, Speaker and CharacterFace hold drawings that several icons
// share, differing only in angle, place or palette. Arrow and Speaker are laid out on a grid of 64
// units, while the others use fractions of the canvas. Where parts overlap, the order of the calls
// decides which one is in front.
constexpr double Pi = 3.14159265358979323846;

// The shape is defined around the origin and points right at angle 0. As y grows downward,
// positive angles turn clockwise, so Pi / 2 points down and -Pi / 2 up.
void Arrow(cairo_t* cr, double w, double h, double angle)
{
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    cairo_rotate(cr, angle);
    // Only the width sets the scale, so the arrow keeps its proportions on a canvas that is not
    // square. At width 32, s is 0.5 and the tip lies 11 pixels from the centre.
    const double s = w / 64;
    const double arrow[] = {22 * s, 0,       -4 * s, -20 * s, -4 * s, -8 * s, -22 * s,
                            -8 * s, -22 * s, 8 * s,  -4 * s,  8 * s,  -4 * s, 20 * s};
    Polygon(cr, arrow, 7);
    SetColor(cr, Palette::White);
    cairo_fill_preserve(cr);
    Stroke(cr, Palette::Ink, 3 * s, 0.8);
    cairo_restore(cr);
}

void Coin(cairo_t* cr, double cx, double cy, double r)
{
    cairo_arc(cr, cx, cy, r, 0, 2 * Pi);
    // The off-centre gradient puts the highlight at the upper left, and every other length is a
    // share of r, so coins of any size look alike.
    FillRadial(cr, Palette::FireGlow, Palette::Gold, cx - r * 0.3, cy - r * 0.3, r * 1.3, true);
    Stroke(cr, Palette::GoldDark, r / 6);
    cairo_arc(cr, cx, cy, r * 0.62, 0, 2 * Pi);
    Stroke(cr, Palette::GoldDark, r / 10, 0.7);
}

// The body ends at 34 of 64 units, which leaves the right side free for the sound waves or the
// cross.
void Speaker(cairo_t* cr, double w, double h)
{
    const double s = w / 64;
    const double body[] = {10 * s, 24 * s, 20 * s, 24 * s, 34 * s, 12 * s,
                           34 * s, 52 * s, 20 * s, 40 * s, 10 * s, 40 * s};
    Polygon(cr, body, 6);
    SetColor(cr, Palette::White);
    cairo_fill_preserve(cr);
    Stroke(cr, Palette::Ink, 2.5 * s, 0.8);
}

void CharacterFace(cairo_t* cr, double w, double h, bool fire)
{
    if (fire) {
        Flame(cr, w / 2, h * 0.95, w * 0.8, h * 0.9, Palette::Fire, Palette::FireBright);
    } else {
        Drop(cr, w / 2, h * 0.05, w * 0.78, h * 0.9, Palette::Water, Palette::WaterBright);
    }
    // The pupils sit straight below the centres of the whites by 0.01 of the height, so the face
    // looks ahead instead of to the side.
    for (int side = -1; side <= 1; side += 2) {
        cairo_arc(cr, w / 2 + side * w * 0.12, h * 0.62, w * 0.07, 0, 2 * Pi);
        SetColor(cr, Palette::White);
        cairo_fill(cr);
        cairo_arc(cr, w / 2 + side * w * 0.12, h * 0.63, w * 0.035, 0, 2 * Pi);
        SetColor(cr, Palette::Ink);
        cairo_fill(cr);
    }
}

} // namespace

BRENSO_ART_SPRITE(IconHeart)
{
    Heart(cr, width / 2, height / 2, width * 0.85);
    FillVertical(cr, Palette::FireBright, Palette::Fire, 0, height, true);
    Stroke(cr, Palette::FireDeep, width / 20);
}

BRENSO_ART_SPRITE(IconHeartBlue)
{
    Heart(cr, width / 2, height / 2, width * 0.85);
    FillVertical(cr, Palette::WaterBright, Palette::Water, 0, height, true);
    Stroke(cr, Palette::WaterDeep, width / 20);
}

BRENSO_ART_SPRITE(IconHeartEmpty)
{
    Heart(cr, width / 2, height / 2, width * 0.85);
    // A faint fill with a gray rim keeps the same outline as the full hearts, so swapping them
    // does not move the picture.
    SetColor(cr, Palette::Ink, 0.35);
    cairo_fill_preserve(cr);
    Stroke(cr, Palette::GrayDark, width / 20);
}

BRENSO_ART_SPRITE(IconPause)
{
    // The bars span 0.28 to 0.43 and 0.58 to 0.73 of the width, nearly centred.
    for (double x : {0.28, 0.58}) {
        RoundedRect(cr, width * x, height * 0.2, width * 0.15, height * 0.6, width * 0.04);
        SetColor(cr, Palette::White);
        cairo_fill_preserve(cr);
        Stroke(cr, Palette::Ink, width / 24, 0.8);
    }
}

BRENSO_ART_SPRITE(IconPlay)
{
    const double play[] = {width * 0.3, height * 0.2, width * 0.8, height * 0.5, width * 0.3, height * 0.8};
    Polygon(cr, play, 3);
    SetColor(cr, Palette::White);
    cairo_fill_preserve(cr);
    Stroke(cr, Palette::Ink, width / 24, 0.8);
}

BRENSO_ART_SPRITE(IconChat)
{
    RoundedRect(cr, width * 0.1, height * 0.16, width * 0.8, height * 0.52, width * 0.14);
    // The tail starts at 0.66 of the height, slightly inside the bubble that ends at 0.68, so the
    // fill leaves no gap between them.
    cairo_move_to(cr, width * 0.28, height * 0.66);
    cairo_line_to(cr, width * 0.22, height * 0.86);
    cairo_line_to(cr, width * 0.46, height * 0.66);
    cairo_close_path(cr);
    SetColor(cr, Palette::White);
    cairo_fill_preserve(cr);
    Stroke(cr, Palette::Ink, width / 24, 0.8);
    for (int i = 0; i < 3; ++i) {
        // The dots are centred at 0.32, 0.50 and 0.68 of the width.
        cairo_arc(cr, width * (0.32 + 0.18 * i), height * 0.42, width * 0.05, 0, 2 * Pi);
        SetColor(cr, Palette::GrayDark);
        cairo_fill(cr);
    }
}

// Tilted up by 22.5 degrees.
BRENSO_ART_SPRITE(IconSend) { Arrow(cr, width, height, -Pi / 8); }
BRENSO_ART_SPRITE(IconArrowLeft) { Arrow(cr, width, height, Pi); }
BRENSO_ART_SPRITE(IconArrowRight) { Arrow(cr, width, height, 0); }
BRENSO_ART_SPRITE(IconArrowUp) { Arrow(cr, width, height, -Pi / 2); }
BRENSO_ART_SPRITE(IconArrowDown) { Arrow(cr, width, height, Pi / 2); }

BRENSO_ART_SPRITE(IconCoin) { Coin(cr, width / 2, height / 2, width * 0.4); }

BRENSO_ART_SPRITE(IconGold)
{
    // The upper coin comes last and overlaps the two below it.
    Coin(cr, width * 0.36, height * 0.62, width * 0.26);
    Coin(cr, width * 0.64, height * 0.58, width * 0.26);
    Coin(cr, width * 0.5, height * 0.36, width * 0.26);
}

BRENSO_ART_SPRITE(IconLock)
{
    // From Pi to 2 * Pi the arc passes over the top, as y grows downward. It is drawn before the
    // body, which then covers the lower parts of its ends.
    cairo_arc(cr, width / 2, height * 0.42, width * 0.2, Pi, 2 * Pi);
    Stroke(cr, Palette::GrayDark, width * 0.09);
    RoundedRect(cr, width * 0.2, height * 0.42, width * 0.6, height * 0.44, width * 0.08);
    // The gradient limits match the body, which starts at 0.42 and is 0.44 high; the full canvas
    // range would show only part of the blend.
    FillVertical(cr, Palette::Gold, Palette::GoldDark, height * 0.42, height * 0.86, true);
    Stroke(cr, Palette::Ink, width / 28, 0.8);
    cairo_arc(cr, width / 2, height * 0.6, width * 0.06, 0, 2 * Pi);
    SetColor(cr, Palette::Ink);
    cairo_fill(cr);
}

BRENSO_ART_SPRITE(IconClose)
{
    // The first pass lays a wide dark line and the second a narrower light one on the same path,
    // leaving a border of 0.04 of the width on each side. The path is built again for each pass.
    for (int pass = 0; pass < 2; ++pass) {
        cairo_move_to(cr, width * 0.26, height * 0.26);
        cairo_line_to(cr, width * 0.74, height * 0.74);
        cairo_move_to(cr, width * 0.74, height * 0.26);
        cairo_line_to(cr, width * 0.26, height * 0.74);
        pass == 0 ? Stroke(cr, Palette::Ink, width * 0.2, 0.8) : Stroke(cr, Palette::White, width * 0.12);
    }
}

BRENSO_ART_SPRITE(IconCheck)
{
    // Same two-pass outline as in IconClose, with dark green as the border.
    for (int pass = 0; pass < 2; ++pass) {
        cairo_move_to(cr, width * 0.2, height * 0.52);
        cairo_line_to(cr, width * 0.42, height * 0.74);
        cairo_line_to(cr, width * 0.8, height * 0.28);
        pass == 0 ? Stroke(cr, Palette::GreenDark, width * 0.2) : Stroke(cr, Palette::Green, width * 0.12);
    }
}

BRENSO_ART_SPRITE(IconRestart)
{
    for (int pass = 0; pass < 2; ++pass) {
        cairo_new_path(cr);
        // The arc covers 324 degrees, from -63 to 261, and leaves a gap of 36 at the top. The
        // arrow head drawn below sits at its right end.
        cairo_arc(cr, width / 2, height / 2, width * 0.26, -Pi * 0.35, Pi * 1.45);
        pass == 0 ? Stroke(cr, Palette::Ink, width * 0.16, 0.8) : Stroke(cr, Palette::White, width * 0.1);
    }
    const double head[] = {width * 0.6, height * 0.08, width * 0.8, height * 0.34, width * 0.52, height * 0.36};
    Polygon(cr, head, 3);
    SetColor(cr, Palette::White);
    cairo_fill_preserve(cr);
    Stroke(cr, Palette::Ink, width / 32, 0.8);
}

BRENSO_ART_SPRITE(IconNext)
{
    // The chevrons span 0.18 to 0.48 and 0.46 to 0.76, so the second slightly covers the tip of
    // the first.
    for (double x : {0.18, 0.46}) {
        const double chevron[] = {width * x, height * 0.22, width * (x + 0.3), height * 0.5, width * x, height * 0.78};
        Polygon(cr, chevron, 3);
        SetColor(cr, Palette::White);
        cairo_fill_preserve(cr);
        Stroke(cr, Palette::Ink, width / 28, 0.8);
    }
}

BRENSO_ART_SPRITE(IconHome)
{
    // Seven points run clockwise from the roof's peak; the eaves at 0.14 and 0.86 reach past the
    // walls at 0.24 and 0.76.
    const double house[] = {width * 0.5,   height * 0.14, width * 0.86,  height * 0.46, width * 0.76,
                            height * 0.46, width * 0.76,  height * 0.84, width * 0.24,  height * 0.84,
                            width * 0.24,  height * 0.46, width * 0.14,  height * 0.46};
    Polygon(cr, house, 7);
    SetColor(cr, Palette::White);
    cairo_fill_preserve(cr);
    Stroke(cr, Palette::Ink, width / 24, 0.8);
    // The door ends at 0.84 of the height, level with the bottom of the walls.
    cairo_rectangle(cr, width * 0.42, height * 0.6, width * 0.16, height * 0.24);
    SetColor(cr, Palette::Wood);
    cairo_fill(cr);
}

BRENSO_ART_SPRITE(IconSettings)
{
    cairo_save(cr);
    cairo_translate(cr, width / 2, height / 2);
    for (int i = 0; i < 8; ++i) {
        // The rotation adds up on purpose: eight steps of 45 degrees place the teeth and end at a
        // full turn. Each tooth starts 0.2 from the centre, inside the disc of 0.27, so they merge
        // into one shape.
        cairo_rotate(cr, Pi / 4);
        cairo_rectangle(cr, -width * 0.07, -height * 0.4, width * 0.14, height * 0.2);
    }
    cairo_arc(cr, 0, 0, width * 0.27, 0, 2 * Pi);
    SetColor(cr, Palette::White);
    cairo_fill(cr);
    cairo_arc(cr, 0, 0, width * 0.1, 0, 2 * Pi);
    SetColor(cr, Palette::GrayDark);
    cairo_fill(cr);
    cairo_restore(cr);
}

BRENSO_ART_SPRITE(IconSoundOn)
{
    Speaker(cr, width, height);
    for (double r : {0.14, 0.24}) {
        // cairo_arc joins its start to any current point with a line, so the path is cleared
        // first.
        cairo_new_path(cr);
        // The radii come to 0.22 and 0.32 of the width, and each wave is a quarter circle opening
        // to the right.
        cairo_arc(cr, width * 0.4, height / 2, width * r + width * 0.08, -Pi / 4, Pi / 4);
        Stroke(cr, Palette::White, width / 16);
    }
}

BRENSO_ART_SPRITE(IconSoundOff)
{
    Speaker(cr, width, height);
    cairo_move_to(cr, width * 0.62, height * 0.36);
    cairo_line_to(cr, width * 0.86, height * 0.64);
    cairo_move_to(cr, width * 0.86, height * 0.36);
    cairo_line_to(cr, width * 0.62, height * 0.64);
    Stroke(cr, Palette::Fire, width / 12);
}

BRENSO_ART_SPRITE(IconView)
{
    cairo_save(cr);
    cairo_translate(cr, width / 2, height / 2);
    cairo_scale(cr, 1.0, 0.6);
    cairo_arc(cr, 0, 0, width * 0.38, 0, 2 * Pi);
    // Restored before the stroke, otherwise the pen would be squashed too and the outline would be
    // thinner at the top and bottom.
    cairo_restore(cr);
    SetColor(cr, Palette::White);
    cairo_fill_preserve(cr);
    Stroke(cr, Palette::Ink, width / 24, 0.8);
    cairo_arc(cr, width / 2, height / 2, width * 0.13, 0, 2 * Pi);
    SetColor(cr, Palette::Water);
    cairo_fill(cr);
}

BRENSO_ART_SPRITE(IconStar)
{
    double star[20];
    for (int i = 0; i < 10; ++i) {
        // Starts at the top and moves 36 degrees per point, alternating the outer radius on even
        // points with the inner one on odd points. At 100x100 the first point is (50, 11) and the
        // second about (61.2, 37.6).
        const double a = -Pi / 2 + Pi * i / 5;
        const double r = (i % 2 ? 0.19 : 0.42) * width;
        star[2 * i] = width / 2 + std::cos(a) * r;
        // The centre is a little below the middle because a five-pointed star reaches less far
        // down than up: at 100x100 it spans about 11 to 87.
        star[2 * i + 1] = height * 0.53 + std::sin(a) * r;
    }
    Polygon(cr, star, 10);
    FillVertical(cr, Palette::FireGlow, Palette::Gold, 0, height, true);
    Stroke(cr, Palette::GoldDark, width / 24);
}

BRENSO_ART_SPRITE(HudRedDiamond) { Diamond(cr, width, height, Palette::FireDeep, Palette::Fire, Palette::FireGlow); }
BRENSO_ART_SPRITE(HudBlueDiamond)
{
    Diamond(cr, width, height, Palette::WaterDeep, Palette::Water, Palette::WaterGlow);
}

// The flag selects both the shape and the palette: true gives the flame, false the drop.
BRENSO_ART_SPRITE(EmberkidIcon) { CharacterFace(cr, width, height, true); }
BRENSO_ART_SPRITE(TidelassIcon) { CharacterFace(cr, width, height, false); }

BRENSO_ART_SPRITE(IconDiscGreen) { IconDisc(cr, width, height, Palette::Green); }
BRENSO_ART_SPRITE(IconDiscRed) { IconDisc(cr, width, height, Palette::Fire); }
BRENSO_ART_SPRITE(IconDiscBlue) { IconDisc(cr, width, height, Palette::Water); }

} // namespace Brenso::Art
