// Light pieces: the emitter (a stone block with a coloured lens on its right face, turned by the
// placer to face its way), the rotating mirror's glass and pivot, the mirror slider's groove and
// handle in the six piece colours, and the free mirror's crate with its diagonal glass.
#include <cmath>

#include "Shapes.h"
#include "SpriteRegistry.h"

namespace Brenso::Art {
namespace {

constexpr double Pi = 3.14159265358979323846;

void Emitter(cairo_t* cr, double w, double h, Rgb color)
{
    RoundedRect(cr, w * 0.04, h * 0.1, w * 0.8, h * 0.8, h * 0.14);
    StoneFace(cr, w, h, 57u, h * 0.06);
    // The lens the beam leaves from.
    RoundedRect(cr, w * 0.72, h * 0.28, w * 0.26, h * 0.44, h * 0.1);
    FillVertical(cr, Mix(color, Palette::White, 0.5), Mix(color, Palette::Ink, 0.35), h * 0.28, h * 0.72, true);
    Stroke(cr, Palette::Ink, h * 0.04, 0.7);
    Glow(cr, color, w * 0.86, h * 0.5, h * 0.3, 0.5);
    // A coloured mark says which receivers it lights.
    cairo_arc(cr, w * 0.38, h * 0.5, h * 0.16, 0, 2 * Pi);
    FillRadial(cr, Mix(color, Palette::White, 0.3), Mix(color, Palette::Ink, 0.4), w * 0.36, h * 0.46, h * 0.18, true);
    Stroke(cr, Palette::Ink, h * 0.04, 0.6);
}

void Glass(cairo_t* cr, double w, double h, Rgb rim)
{
    RoundedRect(cr, 0, 0, w, h, h * 0.3);
    FillVertical(cr, Palette::White, Palette::WaterBright, 0, h, true);
    Stroke(cr, rim, h * 0.22);
    // A glint along the glass.
    cairo_move_to(cr, w * 0.15, h * 0.35);
    cairo_line_to(cr, w * 0.45, h * 0.35);
    Stroke(cr, Palette::White, h * 0.12, 0.8);
}

void RotatingGlass(cairo_t* cr, double w, double h, Rgb color)
{
    Glass(cr, w, h, color);
    cairo_arc(cr, w / 2, h / 2, h * 0.38, 0, 2 * Pi);
    FillRadial(cr, Palette::StoneLight, Palette::StoneDark, w / 2, h * 0.4, h * 0.4, true);
    Stroke(cr, Palette::Ink, h * 0.08, 0.7);
}

void SliderTrack(cairo_t* cr, double w, double h, Rgb color)
{
    RoundedRect(cr, 0, 0, w, h, h / 2);
    FillVertical(cr, Palette::StoneDark, Palette::Stone, 0, h, true);
    Stroke(cr, Palette::Ink, h * 0.12, 0.7);
    RoundedRect(cr, h * 0.4, h * 0.38, w - h * 0.8, h * 0.24, h * 0.12);
    SetColor(cr, Mix(color, Palette::Ink, 0.3));
    cairo_fill(cr);
    // End stops.
    for (const double x : {h * 0.5, w - h * 0.5}) {
        cairo_arc(cr, x, h / 2, h * 0.3, 0, 2 * Pi);
        SetColor(cr, Palette::StoneLight);
        cairo_fill(cr);
    }
}

void SliderHandle(cairo_t* cr, double w, double h, Rgb color)
{
    RoundedRect(cr, w * 0.06, h * 0.06, w * 0.88, h * 0.88, w * 0.2);
    FillVertical(cr, Mix(color, Palette::White, 0.35), Mix(color, Palette::Ink, 0.4), 0, h, true);
    Stroke(cr, Palette::Ink, w * 0.06, 0.7);
    // Grip lines.
    for (int i = -1; i <= 1; ++i) {
        cairo_move_to(cr, w * (0.5 + 0.16 * i), h * 0.28);
        cairo_line_to(cr, w * (0.5 + 0.16 * i), h * 0.72);
    }
    Stroke(cr, Palette::Ink, w * 0.05, 0.45);
}

} // namespace

#define BRENSO_COLOURED_LIGHT_SPRITES(n)                                                                               \
    BRENSO_ART_SPRITE(LightBeamer_##n) { Emitter(cr, width, height, PieceColor(n)); }                                  \
    BRENSO_ART_SPRITE(RotMirror_##n) { RotatingGlass(cr, width, height, PieceColor(n)); }                              \
    BRENSO_ART_SPRITE(SliderTrack_##n) { SliderTrack(cr, width, height, PieceColor(n)); }                              \
    BRENSO_ART_SPRITE(SliderHandle_##n) { SliderHandle(cr, width, height, PieceColor(n)); }

BRENSO_COLOURED_LIGHT_SPRITES(1)
BRENSO_COLOURED_LIGHT_SPRITES(2)
BRENSO_COLOURED_LIGHT_SPRITES(3)
BRENSO_COLOURED_LIGHT_SPRITES(4)
BRENSO_COLOURED_LIGHT_SPRITES(5)
BRENSO_COLOURED_LIGHT_SPRITES(6)

BRENSO_ART_SPRITE(MovingMirrorCrate)
{
    RoundedRect(cr, 0, 0, width, height, width * 0.1);
    FillVertical(cr, Palette::WoodLight, Palette::Wood, 0, height, true);
    Stroke(cr, Palette::Ink, width * 0.05, 0.7);
    RoundedRect(cr, width * 0.1, height * 0.1, width * 0.8, height * 0.8, width * 0.06);
    SetColor(cr, Palette::StoneDark, 0.85);
    cairo_fill(cr);
}

BRENSO_ART_SPRITE(MovingMirrorGlass) { Glass(cr, width, height, Palette::Gray); }

} // namespace Brenso::Art
