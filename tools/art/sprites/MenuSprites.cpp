// Pictures of the menus beyond the HUD's: the shop bag, the privacy shield, the credits mark,
// the player badge, the level lock plate and the coming-soon card. Same strokes and palette as
// the HUD icons.
#include <cmath>

#include "Shapes.h"
#include "SpriteRegistry.h"

namespace Brenso::Art {
namespace {

// Each picture is painted back to front on a Cairo context: a path is laid, filled with the path
// kept, outlined, and then marked with lighter details. The icons are sized in fractions of width
// and height, while the card uses fixed pixel insets. Colours and dashes are state of that context
// and outlast the shape that set them, so a shape drawn after an outline has to choose its own
// colour again.
constexpr double Pi = 3.14159265358979323846;

// Uses up the current path, which is why the fills before it keep theirs. The line grows with the
// icon: 4 pixels at a width of 96.
void Outline(cairo_t* cr, double width) { Stroke(cr, Palette::Ink, width / 24, 0.8); }

} // namespace

BRENSO_ART_SPRITE(IconShop)
{
    RoundedRect(cr, width * 0.18, height * 0.34, width * 0.64, height * 0.52, width * 0.08);
    FillVertical(cr, Palette::FireBright, Palette::Fire, height * 0.34, height * 0.86, true);
    Outline(cr, width);
    cairo_new_path(cr);
    // With y pointing down, Pi to 2 Pi runs over the top, so the handle's ends sit at 0.36, just
    // inside the bag's top edge at 0.34.
    cairo_arc(cr, width / 2, height * 0.36, width * 0.15, Pi, 2 * Pi);
    Stroke(cr, Palette::White, width / 14);
    cairo_arc(cr, width / 2, height * 0.6, width * 0.1, 0, 2 * Pi);
    SetColor(cr, Palette::Gold);
    cairo_fill(cr);
}

BRENSO_ART_SPRITE(IconShield)
{
    cairo_move_to(cr, width / 2, height * 0.1);
    cairo_line_to(cr, width * 0.84, height * 0.22);
    cairo_curve_to(cr, width * 0.84, height * 0.6, width * 0.7, height * 0.8, width / 2, height * 0.92);
    // Mirrors the right side about the middle (0.7 becomes 0.3, 0.84 becomes 0.16); change both
    // curves together.
    cairo_curve_to(cr, width * 0.3, height * 0.8, width * 0.16, height * 0.6, width * 0.16, height * 0.22);
    cairo_close_path(cr);
    FillVertical(cr, Palette::WaterBright, Palette::Water, 0, height, true);
    Outline(cr, width);
    cairo_move_to(cr, width * 0.34, height * 0.5);
    cairo_line_to(cr, width * 0.46, height * 0.64);
    cairo_line_to(cr, width * 0.68, height * 0.36);
    Stroke(cr, Palette::White, width / 12);
}

BRENSO_ART_SPRITE(IconInfo)
{
    cairo_arc(cr, width / 2, height / 2, width * 0.4, 0, 2 * Pi);
    FillVertical(cr, Palette::Green, Palette::GreenDark, 0, height, true);
    Outline(cr, width);
    cairo_arc(cr, width / 2, height * 0.3, width * 0.06, 0, 2 * Pi);
    SetColor(cr, Palette::White);
    cairo_fill(cr);
    // The stem takes the white still set from the dot.
    RoundedRect(cr, width * 0.44, height * 0.42, width * 0.12, height * 0.34, width * 0.04);
    cairo_fill(cr);
}

BRENSO_ART_SPRITE(IconPlayer)
{
    cairo_arc(cr, width / 2, height * 0.34, width * 0.17, 0, 2 * Pi);
    SetColor(cr, Palette::White);
    cairo_fill_preserve(cr);
    Outline(cr, width);
    cairo_move_to(cr, width * 0.18, height * 0.88);
    cairo_curve_to(cr, width * 0.2, height * 0.55, width * 0.8, height * 0.55, width * 0.82, height * 0.88);
    cairo_close_path(cr);
    // Outline left ink as the source, so white must be set again.
    SetColor(cr, Palette::White);
    cairo_fill_preserve(cr);
    Outline(cr, width);
}

BRENSO_ART_SPRITE(ComingSoonCard)
{
    // The 4 pixel stroke straddles this path, covering 1 to 5 pixels from the edge, so the 3 pixel
    // inset keeps it on the canvas.
    RoundedRect(cr, 3, 3, width - 6, height - 6, 18);
    FillVertical(cr, Mix(Palette::Ink, Palette::WaterDeep, 0.5), Palette::Ink, 0, height, true);
    Stroke(cr, Palette::Gold, 4);
    RoundedRect(cr, 12, 12, width - 24, height - 24, 12);
    cairo_set_dash(cr, (const double[]){10.0, 8.0}, 2, 0);
    Stroke(cr, Palette::Gold, 2, 0.6);
    // Stroke does not touch the dash setting, so without this reset later strokes on the context
    // would be dashed too.
    cairo_set_dash(cr, nullptr, 0, 0);
}

} // namespace Brenso::Art
