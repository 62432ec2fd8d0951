// Pieces that hang, swing or drift: the hanging platform with its rope and anchor, the pulley's
// wheels and weights, the box, the tilted bar on its column, the hammer's arm and head, and the
// cloud.
#include <cmath>

#include "Shapes.h"
#include "SpriteRegistry.h"

namespace Brenso::Art {
namespace {

// Draws level pieces as filled, outlined shapes scaled to the canvas. Plank and Bracket carry the
// drawing for the platform and the anchor, and the other sprites build their own paths. The usual
// sequence is to lay a path, fill it with a gradient that keeps the path, and stroke the same path
// for the rim. Details such as bolts, grooves and grain follow, because later strokes cover
// earlier ones.
constexpr double Pi = 3.14159265358979323846;

// A wooden plank with a darker rim and grain lines.
void Plank(cairo_t* cr, double w, double h)
{
    RoundedRect(cr, 0, 0, w, h, h * 0.3);
    FillVertical(cr, Palette::WoodLight, Palette::Wood, 0, h, true);
    Stroke(cr, Palette::Ink, h * 0.12, 0.7);
    // Grain lines sit at a quarter, half and three quarters of the width. They are gathered in one
    // path and stroked together.
    for (int i = 1; i < 4; ++i) {
        cairo_move_to(cr, w * i / 4.0, h * 0.15);
        cairo_line_to(cr, w * i / 4.0, h * 0.85);
    }
    Stroke(cr, Palette::Wood, h * 0.08, 0.8);
}

// A bolted steel bracket: where ropes and hinges are fixed.
void Bracket(cairo_t* cr, double w, double h)
{
    RoundedRect(cr, w * 0.05, 0, w * 0.9, h * 0.55, h * 0.15);
    FillVertical(cr, Palette::Gray, Palette::GrayDark, 0, h * 0.55, true);
    Stroke(cr, Palette::Ink, h * 0.08, 0.8);
    // The ring is centred at 0.7 of the height, below the plate that ends at 0.55.
    cairo_arc(cr, w / 2, h * 0.7, w * 0.2, 0, 2 * Pi);
    Stroke(cr, Palette::GrayDark, w * 0.1);
}

} // namespace

BRENSO_ART_SPRITE(HangingPlatform) { Plank(cr, width, height); }

BRENSO_ART_SPRITE(Rope)
{
    cairo_rectangle(cr, width * 0.2, 0, width * 0.6, height);
    SetColor(cr, Mix(Palette::WoodLight, Palette::Paper, 0.3));
    cairo_fill(cr);
    // Twists of the strands.
    for (double y = 0; y < height; y += width * 1.5) {
        // Spacing and slant depend on the width, so a longer rope gets more twists instead of
        // stretched ones. At width 10 and height 40 they start at 0, 15 and 30, and the first runs
        // from (2, 0) to (8, 8). Whatever passes the lower edge is cut off by the canvas.
        cairo_move_to(cr, width * 0.2, y);
        cairo_line_to(cr, width * 0.8, y + width * 0.8);
    }
    Stroke(cr, Palette::Wood, width * 0.2, 0.8);
}

BRENSO_ART_SPRITE(RopeAnchor) { Bracket(cr, width, height); }

BRENSO_ART_SPRITE(PulleyWheel)
{
    cairo_arc(cr, width / 2, height / 2, width * 0.46, 0, 2 * Pi);
    // The gradient centre lies up and left of the wheel's own, which makes the light seem to come
    // from there.
    FillRadial(cr, Palette::StoneLight, Palette::GrayDark, width * 0.4, height * 0.4, width * 0.5, true);
    Stroke(cr, Palette::Ink, width * 0.06, 0.8);
    cairo_arc(cr, width / 2, height / 2, width * 0.12, 0, 2 * Pi);
    SetColor(cr, Palette::Ink);
    cairo_fill(cr);
}

BRENSO_ART_SPRITE(PulleyWeight)
{
    RoundedRect(cr, 0, 0, width, height, height * 0.2);
    FillVertical(cr, Palette::Gray, Palette::GrayDark, 0, height, true);
    Stroke(cr, Palette::Ink, height * 0.1, 0.8);
    cairo_move_to(cr, width * 0.1, height * 0.3);
    cairo_line_to(cr, width * 0.9, height * 0.3);
    Stroke(cr, Palette::StoneLight, height * 0.06, 0.7);
}

BRENSO_ART_SPRITE(MovingBox)
{
    // The rim is taken from the width alone, so the frame is equally thick on all four sides even
    // if the box is not square.
    const double rim = width * 0.1;
    cairo_rectangle(cr, 0, 0, width, height);
    FillVertical(cr, Palette::WoodLight, Palette::Wood, 0, height, true);
    Stroke(cr, Palette::Ink, rim * 0.5, 0.8);
    cairo_rectangle(cr, rim, rim, width - 2 * rim, height - 2 * rim);
    Stroke(cr, Palette::Wood, rim * 0.6);
    // Both diagonals run between the inner corners of the frame.
    cairo_move_to(cr, rim, rim);
    cairo_line_to(cr, width - rim, height - rim);
    cairo_move_to(cr, width - rim, rim);
    cairo_line_to(cr, rim, height - rim);
    Stroke(cr, Palette::Wood, rim * 0.7);
}

BRENSO_ART_SPRITE(RomanColumn)
{
    // Capital, fluted shaft, base.
    const double cap = width * 0.5;
    // The caps are sized from the width, so a taller column only gets a longer shaft: at 40x200
    // each cap is 20 high and the shaft 160. The height must exceed the width, or no shaft is
    // left.
    cairo_rectangle(cr, 0, 0, width, cap);
    cairo_rectangle(cr, 0, height - cap, width, cap);
    FillVertical(cr, Palette::Paper, Palette::StoneLight, 0, height, true);
    Stroke(cr, Palette::StoneDark, width * 0.06, 0.8);
    cairo_rectangle(cr, width * 0.12, cap, width * 0.76, height - 2 * cap);
    // The gradient spans the full height, not just the shaft, so its shading continues that of the
    // caps.
    FillVertical(cr, Palette::Paper, Palette::StoneLight, 0, height, true);
    Stroke(cr, Palette::StoneDark, width * 0.05, 0.8);
    for (int i = 1; i < 4; ++i) {
        // The step of 0.19 is a quarter of the shaft's 0.76 width, which puts the grooves at 0.31,
        // 0.50 and 0.69.
        cairo_move_to(cr, width * (0.12 + 0.19 * i), cap);
        cairo_line_to(cr, width * (0.12 + 0.19 * i), height - cap);
    }
    Stroke(cr, Palette::StoneLight, width * 0.05);
}

BRENSO_ART_SPRITE(RomanBar)
{
    RoundedRect(cr, 0, 0, width, height, height * 0.4);
    FillVertical(cr, Palette::StoneLight, Palette::Stone, 0, height, true);
    Stroke(cr, Palette::StoneDark, height * 0.12, 0.9);
    // Sized from the height, so the boss stays round and inside the bar at any length.
    cairo_arc(cr, width / 2, height / 2, height * 0.3, 0, 2 * Pi);
    SetColor(cr, Palette::StoneDark);
    cairo_fill(cr);
}

BRENSO_ART_SPRITE(HammerArm)
{
    RoundedRect(cr, width * 0.1, 0, width * 0.8, height, width * 0.3);
    FillVertical(cr, Palette::WoodLight, Palette::Wood, 0, height, true);
    Stroke(cr, Palette::Ink, width * 0.12, 0.7);
}

BRENSO_ART_SPRITE(HammerHead)
{
    RoundedRect(cr, 0, 0, width, height, height * 0.15);
    FillVertical(cr, Palette::StoneLight, Palette::GrayDark, 0, height, true);
    Stroke(cr, Palette::Ink, height * 0.08, 0.9);
    // Studs on the striking faces.
    for (double x : {0.15, 0.85})
        for (double y : {0.3, 0.7}) {
            cairo_arc(cr, width * x, height * y, height * 0.08, 0, 2 * Pi);
            SetColor(cr, Palette::Ink);
            cairo_fill(cr);
        }
}

BRENSO_ART_SPRITE(Cloud)
{
    // Each row holds x as a share of the width, y as a share of the height, and a radius that is
    // multiplied by 1.6 and the height. The first puff has a radius of 0.32 of the height.
    const double puffs[][3] = {
        {0.2, 0.62, 0.2}, {0.4, 0.42, 0.26}, {0.62, 0.45, 0.24}, {0.8, 0.62, 0.18}, {0.5, 0.68, 0.28}};
    for (const auto& puff : puffs)
        cairo_arc(cr, width * puff[0], height * puff[1], height * puff[2] * 1.6, 0, 2 * Pi);
    cairo_new_sub_path(cr);
    FillVertical(cr, Palette::White, Mix(Palette::WaterGlow, Palette::Gray, 0.3), 0, height, true);
    Stroke(cr, Palette::Gray, height * 0.04, 0.6);
}

} // namespace Brenso::Art
