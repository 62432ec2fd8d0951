// Level pieces drawn as sprites: gems, the element doors, spikes, the rock, checkpoints and the
// cross marker.
#include <cmath>

#include "Shapes.h"
#include "SpriteRegistry.h"

namespace Brenso::Art {
namespace {

// Builds the level pieces from paths scaled to the cell, leaving fills, strokes and glows to the
// shared helpers. The two doors share one routine, as do the two checkpoint states, and differ
// only in colours and a flag. Later shapes cover earlier ones, so the order of calls decides what
// lies behind and what in front.
constexpr double Pi = 3.14159265358979323846;

// A stone arch with a glowing doorway and the element's sign above it.
void ElementDoor(cairo_t* cr, double w, double h, Rgb deep, Rgb base, Rgb glow, bool fire)
{
    const double archTop = h * 0.22;
    cairo_move_to(cr, w * 0.06, h);
    cairo_line_to(cr, w * 0.06, archTop + w * 0.44);
    // The centre lies one radius below archTop, so the curve peaks exactly there. In a 100 by 150
    // cell archTop is 33 and the arch springs from y = 77; the cell must be tall enough for that
    // line to stay above its foot. Pi to 2 Pi runs left to right over the top and so joins the two
    // jambs.
    cairo_arc(cr, w / 2, archTop + w * 0.44, w * 0.44, Pi, 2 * Pi);
    cairo_line_to(cr, w * 0.94, h);
    cairo_close_path(cr);
    // Separate seeds give the two doors different speckles.
    StoneFace(cr, w, h, fire ? 31u : 32u, w / 24);

    // The opening is 0.14 w in from each jamb but only 0.12 w below the crown, so the frame is
    // slightly thinner at the top.
    const double innerTop = archTop + w * 0.12;
    cairo_move_to(cr, w * 0.2, h);
    cairo_line_to(cr, w * 0.2, innerTop + w * 0.3);
    cairo_arc(cr, w / 2, innerTop + w * 0.3, w * 0.3, Pi, 2 * Pi);
    cairo_line_to(cr, w * 0.8, h);
    cairo_close_path(cr);
    FillVertical(cr, glow, deep, innerTop, h, true);
    Stroke(cr, base, w / 20);
    Glow(cr, glow, w / 2, h * 0.7, w * 0.35, 0.5);

    // The sign: a flame or a drop on a round plaque at the keystone.
    cairo_arc(cr, w / 2, archTop * 0.75, w * 0.17, 0, 2 * Pi);
    SetColor(cr, Palette::Paper);
    cairo_fill_preserve(cr);
    Stroke(cr, deep, w / 32);
    // Flame is placed by its foot and Drop by its tip, hence the opposite signs. At w = 100 the
    // flame spans 15 above to 11 below the plaque's centre and the drop 13 above to 12 below, both
    // within its radius of 17.
    if (fire) {
        Flame(cr, w / 2, archTop * 0.75 + w * 0.11, w * 0.2, w * 0.26, base, Palette::FireGlow);
    } else {
        Drop(cr, w / 2, archTop * 0.75 - w * 0.13, w * 0.18, w * 0.25, base, Palette::WaterGlow);
    }
}

void Checkpost(cairo_t* cr, double w, double h, Rgb flag, bool lit)
{
    cairo_rectangle(cr, w * 0.42, h * 0.1, w * 0.16, h * 0.85);
    FillVertical(cr, Palette::StoneLight, Palette::StoneDark, 0, h);
    RoundedRect(cr, w * 0.15, h * 0.88, w * 0.7, h * 0.12, w * 0.06);
    SetColor(cr, Palette::StoneDark);
    cairo_fill(cr);
    // The banner's straight side lies on the post's right edge, 0.42 + 0.16 = 0.58; move them
    // together.
    const double banner[] = {w * 0.58, h * 0.12, w * 0.98, h * 0.2, w * 0.58, h * 0.3};
    Polygon(cr, banner, 3);
    SetColor(cr, flag);
    cairo_fill(cr);
    if (lit) {
        // Painted before the lamp, so that the halo lies behind it.
        Glow(cr, Palette::FireGlow, w / 2, h * 0.08, w * 0.5, 0.9);
    }
    cairo_arc(cr, w / 2, h * 0.08, w * 0.12, 0, 2 * Pi);
    SetColor(cr, lit ? Palette::FireGlow : Palette::GrayDark);
    cairo_fill(cr);
}

} // namespace

BRENSO_ART_SPRITE(RedDiamond) { Diamond(cr, width, height, Palette::FireDeep, Palette::Fire, Palette::FireGlow); }
BRENSO_ART_SPRITE(BlueDiamond) { Diamond(cr, width, height, Palette::WaterDeep, Palette::Water, Palette::WaterGlow); }

BRENSO_ART_SPRITE(FireDoor)
{
    ElementDoor(cr, width, height, Palette::FireDeep, Palette::Fire, Palette::FireGlow, true);
}
BRENSO_ART_SPRITE(WaterDoor)
{
    ElementDoor(cr, width, height, Palette::WaterDeep, Palette::Water, Palette::WaterGlow, false);
}

BRENSO_ART_SPRITE(Spike)
{
    const int teeth = 4;
    for (int i = 0; i < teeth; ++i) {
        // The product with width is taken first, so the division is not an integer one. At width
        // 64 the first tooth runs from 0 to 16 with its tip at 8, and the next begins at 16,
        // leaving no gap.
        const double x0 = width * i / teeth;
        const double x1 = width * (i + 1) / teeth;
        const double tooth[] = {x0, height, (x0 + x1) / 2, height * 0.08, x1, height};
        Polygon(cr, tooth, 3);
        FillVertical(cr, Palette::Paper, Palette::GrayDark, 0, height, true);
        Stroke(cr, Palette::Ink, width / 64, 0.8);
    }
}

BRENSO_ART_SPRITE(Rock)
{
    // Eight x, y pairs as fractions of the cell, going clockwise from the upper left. The size of
    // points, the loop and the Polygon count must all follow if a corner is added.
    const double outline[] = {0.18, 0.3,  0.45, 0.1,  0.75, 0.16, 0.95, 0.45,
                              0.88, 0.82, 0.55, 0.96, 0.2,  0.9,  0.04, 0.6};
    double points[16];
    for (int i = 0; i < 8; ++i) {
        points[2 * i] = outline[2 * i] * width;
        points[2 * i + 1] = outline[2 * i + 1] * height;
    }
    Polygon(cr, points, 8);
    FillRadial(cr, Palette::StoneLight, Palette::StoneDark, width * 0.4, height * 0.35, width * 0.7, true);
    Stroke(cr, Palette::Ink, width / 28, 0.7);
    cairo_move_to(cr, width * 0.35, height * 0.3);
    cairo_line_to(cr, width * 0.5, height * 0.5);
    cairo_line_to(cr, width * 0.45, height * 0.7);
    Stroke(cr, Palette::StoneDark, width / 40);
}

BRENSO_ART_SPRITE(Checkpoint) { Checkpost(cr, width, height, Palette::Gray, false); }
BRENSO_ART_SPRITE(CheckpointActive) { Checkpost(cr, width, height, Palette::Green, true); }

BRENSO_ART_SPRITE(Cross)
{
    const double t = width * 0.16;
    cairo_move_to(cr, t, t);
    cairo_line_to(cr, width - t, height - t);
    cairo_move_to(cr, width - t, t);
    cairo_line_to(cr, t, height - t);
    // Both arms are in one stroke, so the half-transparent ink does not darken where they cross.
    // The path is then laid again because stroking consumed it; the narrower red leaves an ink rim
    // of 0.04 of the width on each side.
    Stroke(cr, Palette::Ink, width * 0.26, 0.5);
    cairo_move_to(cr, t, t);
    cairo_line_to(cr, width - t, height - t);
    cairo_move_to(cr, width - t, t);
    cairo_line_to(cr, t, height - t);
    Stroke(cr, Palette::Fire, width * 0.18);
}

} // namespace Brenso::Art
