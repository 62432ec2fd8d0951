// Body parts of the skeletal armatures: the two characters (a flame-headed fire character and a
// droplet-headed water character, both facing left), the fan and the wind streak. Limbs hang from
// their top edge; heads stand on their bottom edge.
#include <cmath>

#include "Shapes.h"
#include "SpriteRegistry.h"

namespace Brenso::Art {
namespace {

// Draws body parts at whatever size the caller passes, with coordinates given as fractions of
// width and height. Eyes, Limb and Torso hold what the two characters share, and the sprite
// functions mostly add a palette to them. Shapes are painted back to front, so glows come before
// bodies and eyes after them.
constexpr double kPi = 3.14159265358979323846;

// Eyes look left, where the armature faces.
void Eyes(cairo_t* cr, double cx, double cy, double size)
{
    for (int side = -1; side <= 1; side += 2) {
        // Both eyes shift left by 0.35 * size: with cx 50 and size 10 they sit at 37.5 and 55.5.
        double x = cx + side * size * 0.9 - size * 0.35;
        cairo_save(cr);
        cairo_translate(cr, x, cy);
        cairo_scale(cr, 0.8, 1.0);
        cairo_arc(cr, 0, 0, size * 0.55, 0, 2 * kPi);
        // Cairo transforms points as they are added, so the ellipse keeps its shape after the
        // restore and only the path is squashed.
        cairo_restore(cr);
        SetColor(cr, Palette::White);
        cairo_fill(cr);
        cairo_arc(cr, x - size * 0.18, cy + size * 0.05, size * 0.28, 0, 2 * kPi);
        SetColor(cr, Palette::Ink);
        cairo_fill(cr);
    }
}

void Limb(cairo_t* cr, double w, double h, Rgb dark, Rgb base)
{
    // The radius is half of the 0.76 width, which makes both ends semicircles.
    RoundedRect(cr, w * 0.12, 0, w * 0.76, h, w * 0.38);
    FillVertical(cr, base, dark, 0, h, true);
    Stroke(cr, Palette::Ink, w * 0.08, 0.6);
}

// The gradient runs from light to dark, while base colours only the core. That is why the bodies
// pass their glow colour as base.
void Torso(cairo_t* cr, double w, double h, Rgb dark, Rgb base, Rgb light)
{
    RoundedRect(cr, w * 0.08, h * 0.06, w * 0.84, h * 0.9, w * 0.3);
    FillVertical(cr, light, dark, 0, h, true);
    Stroke(cr, Palette::Ink, w * 0.05, 0.6);
    RoundedRect(cr, w * 0.3, h * 0.3, w * 0.4, h * 0.4, w * 0.15); // a glowing core
    SetColor(cr, base, 0.55);
    cairo_fill(cr);
}

} // namespace

BRENSO_ART_SPRITE(EmberkidHead)
{
    Glow(cr, Palette::FireGlow, width / 2, height * 0.65, width * 0.5, 0.35);
    Flame(cr, width / 2, height * 0.98, width * 0.84, height * 0.92, Palette::Fire, Palette::FireBright);
    Eyes(cr, width / 2, height * 0.7, width * 0.09);
}

BRENSO_ART_SPRITE(EmberkidBody) { Torso(cr, width, height, Palette::FireDeep, Palette::FireGlow, Palette::Fire); }
BRENSO_ART_SPRITE(EmberkidArm) { Limb(cr, width, height, Palette::FireDeep, Palette::Fire); }
BRENSO_ART_SPRITE(EmberkidLeg) { Limb(cr, width, height, Palette::FireDeep, Palette::Fire); }

BRENSO_ART_SPRITE(TidelassHead)
{
    Glow(cr, Palette::WaterGlow, width / 2, height * 0.65, width * 0.5, 0.3);
    Drop(cr, width / 2, height * 0.02, width * 0.8, height * 0.96, Palette::Water, Palette::WaterBright);
    Eyes(cr, width / 2, height * 0.68, width * 0.09);
    // Eyes ends with cairo_fill, which empties the path, so no line joins this arc to an earlier
    // shape.
    cairo_arc(cr, width * 0.62, height * 0.5, width * 0.07, 0, 2 * kPi); // a highlight
    SetColor(cr, Palette::White, 0.7);
    cairo_fill(cr);
}

BRENSO_ART_SPRITE(TidelassBody) { Torso(cr, width, height, Palette::WaterDeep, Palette::WaterGlow, Palette::Water); }
BRENSO_ART_SPRITE(TidelassArm) { Limb(cr, width, height, Palette::WaterDeep, Palette::Water); }
BRENSO_ART_SPRITE(TidelassLeg) { Limb(cr, width, height, Palette::WaterDeep, Palette::Water); }

BRENSO_ART_SPRITE(FanBase)
{
    // Polygon takes the number of points, here 4, not the 8 coordinates.
    const double body[] = {width * 0.1, height,        width * 0.9, height,
                           width * 0.7, height * 0.25, width * 0.3, height * 0.25};
    Polygon(cr, body, 4);
    FillVertical(cr, Palette::Gray, Palette::GrayDark, 0, height, true);
    Stroke(cr, Palette::Ink, width * 0.03, 0.7);
    // The hub is centred on the top edge of the stand, at a quarter of the height.
    cairo_arc(cr, width / 2, height * 0.25, width * 0.12, 0, 2 * kPi);
    SetColor(cr, Palette::GrayDark);
    cairo_fill(cr);
}

BRENSO_ART_SPRITE(FanBlade)
{
    // With the origin in the middle, the blades and the hub share one centre. The shift needs no
    // restore because DrawSprite makes a new context for each sprite.
    cairo_translate(cr, width / 2, height / 2);
    for (int i = 0; i < 3; ++i) {
        cairo_save(cr);
        // Blades stand at 0, 120 and 240 degrees. The save and restore around each one keep the
        // angles from adding up.
        cairo_rotate(cr, i * 2 * kPi / 3);
        cairo_move_to(cr, 0, 0);
        cairo_curve_to(cr, width * 0.18, -height * 0.1, width * 0.3, -height * 0.38, width * 0.05, -height * 0.47);
        cairo_curve_to(cr, -width * 0.08, -height * 0.3, -width * 0.06, -height * 0.1, 0, 0);
        SetColor(cr, Palette::Gray);
        cairo_fill_preserve(cr);
        Stroke(cr, Palette::Ink, width * 0.02, 0.7);
        cairo_restore(cr);
    }
    // Drawn last to cover the point where the three blades meet.
    cairo_arc(cr, 0, 0, width * 0.08, 0, 2 * kPi);
    SetColor(cr, Palette::GrayDark);
    cairo_fill(cr);
}

BRENSO_ART_SPRITE(WindStreak)
{
    cairo_move_to(cr, width / 2, height * 0.05);
    cairo_curve_to(cr, width * 0.1, height * 0.35, width * 0.9, height * 0.65, width / 2, height * 0.95);
    // Cairo reads the cap when it strokes, so it must be set before that call.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    Stroke(cr, Palette::White, width * 0.28, 0.55);
}

} // namespace Brenso::Art
