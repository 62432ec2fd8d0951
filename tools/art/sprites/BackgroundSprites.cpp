// Full-screen backgrounds: the menu sky over a fire-and-water valley, the stone wall behind the
// levels and the loading screen.
#include <cmath>

#include "Shapes.h"
#include "SpriteRegistry.h"

namespace Brenso::Art {
namespace {

// Paints whole-canvas scenes in layers, from an opaque base to the details in front. Hills gives
// the menu its two ridges, and the other scenes build on a plain fill or a gradient. Variation
// comes from arithmetic on loop counters rather than random numbers, so the same size gives the
// same picture on each run.
constexpr double Pi = 3.14159265358979323846;

void Hills(cairo_t* cr, double w, double h, double baseY, double amplitude, double waves, Rgb color)
{
    cairo_move_to(cr, 0, h);
    for (int i = 0; i <= 64; ++i) {
        const double x = w * i / 64;
        // waves counts half periods: 3 gives a crest, a trough and a crest. Subtracting the sine
        // makes positive values rise, as y grows downward.
        cairo_line_to(cr, x, baseY - amplitude * std::sin(Pi * waves * i / 64));
    }
    cairo_line_to(cr, w, h);
    cairo_close_path(cr);
    SetColor(cr, color);
    cairo_fill(cr);
}

} // namespace

BRENSO_ART_SPRITE(MenuBackground)
{
    cairo_rectangle(cr, 0, 0, width, height);
    FillVertical(cr, Mix(Palette::WaterDeep, Palette::Ink, 0.3), Mix(Palette::Fire, Palette::FireBright, 0.4), 0,
                 height);
    Glow(cr, Palette::FireGlow, width * 0.25, height * 0.75, width * 0.35, 0.45);
    Glow(cr, Palette::WaterGlow, width * 0.75, height * 0.75, width * 0.35, 0.35);
    Hills(cr, width, height, height * 0.72, height * 0.08, 3, Mix(Palette::StoneDark, Palette::Ink, 0.3));
    // The nearer ridge is painted second and has a crest mid-width at 0.79 of the height, just
    // where the farther one dips to 0.80.
    Hills(cr, width, height, height * 0.84, height * 0.05, 5, Palette::StoneDark);
    for (int i = 0; i < 40; ++i) {
        // The remainders scatter the stars over the full width and the top 45 percent of the
        // height.
        const double x = std::fmod(i * 97.0, 1.0 * width);
        const double y = std::fmod(i * 53.0, height * 0.45);
        // Opacity runs from 0.3 to 0.75; star 3 gets 0.35.
        SetColor(cr, Palette::White, 0.3 + 0.5 * ((i * 7) % 10) / 10.0);
        cairo_arc(cr, x, y, 1.2, 0, 2 * Pi);
        cairo_fill(cr);
    }
}

BRENSO_ART_SPRITE(LevelBackground)
{
    const double brickW = width / 8, brickH = height / 16;
    cairo_rectangle(cr, 0, 0, width, height);
    SetColor(cr, Mix(Palette::StoneDark, Palette::Ink, 0.45));
    cairo_fill(cr);
    for (int row = 0; row < 16; ++row) {
        for (int col = -1; col < 8; ++col) {
            const double x = col * brickW + (row % 2 ? brickW / 2 : 0);
            // The walls lie side by side: the brick cut by the right edge goes on at the left edge
            // of the next wall, so both halves take the shade of the same column.
            const int wrappedCol = (col + 8) % 8;
            const double shade = 0.35 + 0.15 * (((row * 31 + wrappedCol * 17) % 7) / 6.0);
            RoundedRect(cr, x + 1.5, row * brickH + 1.5, brickW - 3, brickH - 3, 3);
            SetColor(cr, Mix(Palette::StoneDark, Palette::Stone, shade));
            cairo_fill(cr);
        }
    }
}

BRENSO_ART_SPRITE(LoadingBackground)
{
    cairo_rectangle(cr, 0, 0, width, height);
    FillVertical(cr, Palette::Ink, Mix(Palette::Ink, Palette::WaterDeep, 0.6), 0, height);
    // The loading scene shows the picture three times its size so the gradient covers any screen
    // shape; the figures keep to the middle third, above the title, which every screen shows.
    Flame(cr, width * 0.45, height * 0.54, width * 0.066, height * 0.165, Palette::Fire, Palette::FireGlow);
    Drop(cr, width * 0.55, height * 0.385, width * 0.055, height * 0.155, Palette::Water, Palette::WaterGlow);
}

} // namespace Brenso::Art
