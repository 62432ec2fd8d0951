// Switches and the pieces they drive: lever base, handles and lamps, pressure plates, light
// receivers, fixed mirrors, sliding platforms (lit while their switch is on), the fans' colour
// lamps and the self-driven platform. The coloured pieces come in the six piece colours, numbered 1 to 6 as the level files
// number them.
#include <cmath>

#include "Shapes.h"
#include "SpriteRegistry.h"

namespace Brenso::Art {
namespace {

// Paints sprites with cairo, taking every measure as a fraction of the canvas width or height so
// that a shape scales with its canvas. Painters shared by several sprites take the canvas, its
// size and a colour, and a macro stamps out the sprites that call them for each colour number; the
// uncoloured sprites draw directly. Where a shape has an outline, its path is filled first and
// then stroked, so the path must survive the fill. Later shapes cover earlier ones, which makes
// the order of calls the stacking order.
constexpr double Pi = 3.14159265358979323846;

Rgb Piece(int color) { return PieceColor(color); }

void Handle(cairo_t* cr, double w, double h, Rgb color)
{
    RoundedRect(cr, w * 0.3, h * 0.12, w * 0.4, h * 0.88, w * 0.15);
    FillVertical(cr, Palette::StoneLight, Palette::StoneDark, 0, h, true);
    Stroke(cr, Palette::Ink, w * 0.08, 0.7);
    // The knob is sized by the width alone, so it stays round however tall the handle is. It comes
    // after the shaft to hide its top: at 20 by 60 the shaft starts at y 7.2 and the knob reaches
    // down to 19.6.
    cairo_arc(cr, w / 2, w / 2, w * 0.48, 0, 2 * Pi);
    FillRadial(cr, Mix(color, Palette::White, 0.4), Mix(color, Palette::Ink, 0.3), w * 0.4, w * 0.4, w * 0.5, true);
    Stroke(cr, Palette::Ink, w * 0.06, 0.6);
}

void Plate(cairo_t* cr, double w, double h, Rgb color)
{
    RoundedRect(cr, 0, 0, w, h, h * 0.4);
    FillVertical(cr, Mix(color, Palette::White, 0.35), Mix(color, Palette::Ink, 0.35), 0, h, true);
    Stroke(cr, Palette::Ink, h * 0.12, 0.6);
}

void Receiver(cairo_t* cr, double w, double h, Rgb color)
{
    RoundedRect(cr, w * 0.05, h * 0.35, w * 0.9, h * 0.65, h * 0.15);
    FillVertical(cr, Palette::Stone, Palette::StoneDark, h * 0.35, h, true);
    Stroke(cr, Palette::Ink, h * 0.06, 0.7);
    // With y pointing down, Pi to 2 * Pi is the upper half of the circle, and closing the path
    // gives the dome its flat base. That base lies at 0.38 h, just below the socket's top edge at
    // 0.35 h, so no gap shows between them.
    cairo_arc(cr, w / 2, h * 0.38, w * 0.28, Pi, 2 * Pi);
    cairo_close_path(cr);
    FillRadial(cr, Palette::White, color, w / 2, h * 0.3, w * 0.3, true);
    Stroke(cr, Palette::Ink, h * 0.05, 0.6);
}

// Both states share one geometry, so swapping the on and off sprites changes only the band's
// colour and the glow, and nothing appears to move.
void SlidingPlatform(cairo_t* cr, double w, double h, Rgb color, bool lit)
{
    RoundedRect(cr, 0, 0, w, h, h * 0.3);
    StoneFace(cr, w, h, 41u, h * 0.1);
    // A coloured band says which switch drives it; it glows while the switch is on.
    RoundedRect(cr, w * 0.08, h * 0.38, w * 0.84, h * 0.24, h * 0.12);
    SetColor(cr, lit ? color : Mix(color, Palette::Ink, 0.55));
    cairo_fill(cr);
    if (lit)
        Glow(cr, color, w / 2, h / 2, h * 0.9, 0.45);
}

void Mirror(cairo_t* cr, double w, double h, Rgb color)
{
    RoundedRect(cr, 0, 0, w, h, h * 0.3);
    FillVertical(cr, Palette::White, Palette::WaterGlow, 0, h, true);
    // The piece colour appears only in this outline. Cairo centres a stroke on its path, so half
    // of the h * 0.25 lies inside the face.
    Stroke(cr, color, h * 0.25);
}

} // namespace

BRENSO_ART_SPRITE(LeverBase)
{
    cairo_move_to(cr, 0, height);
    // The arc begins at (0, height), exactly where the move_to put the pen, so no stray line joins
    // them. The dome rises width / 2 above the bottom edge.
    cairo_arc(cr, width / 2, height, width / 2, Pi, 2 * Pi);
    cairo_close_path(cr);
    FillVertical(cr, Palette::StoneLight, Palette::StoneDark, 0, height, true);
    Stroke(cr, Palette::Ink, width / 24, 0.7);
}

BRENSO_ART_SPRITE(LeverLampOn)
{
    cairo_arc(cr, width / 2, height / 2, width * 0.42, 0, 2 * Pi);
    FillRadial(cr, Palette::White, Palette::Green, width * 0.45, height * 0.4, width * 0.45, true);
    Stroke(cr, Palette::Ink, width / 12, 0.6);
}

// Keep the radius and rim equal to LeverLampOn's, or the lamp would change size when it switches.
BRENSO_ART_SPRITE(LeverLampOff)
{
    cairo_arc(cr, width / 2, height / 2, width * 0.42, 0, 2 * Pi);
    FillRadial(cr, Palette::Gray, Palette::StoneDark, width * 0.45, height * 0.4, width * 0.45, true);
    Stroke(cr, Palette::Ink, width / 12, 0.6);
}

// A round coloured lamp in a dark rim: which switches a fan answers to.
void FanLamp(cairo_t* cr, double w, double h, Rgb color)
{
    cairo_arc(cr, w / 2, h / 2, w * 0.44, 0, 2 * Pi);
    SetColor(cr, Palette::Ink);
    // cairo_fill also clears the path; otherwise a line would join the rim's circle to the next
    // one.
    cairo_fill(cr);
    cairo_arc(cr, w / 2, h / 2, w * 0.32, 0, 2 * Pi);
    FillRadial(cr, Mix(color, Palette::White, 0.5), color, w * 0.42, h * 0.4, w * 0.35);
}

// The number is used twice, pasted into the sprite name and passed to Piece, so LightReceiver_3
// gets colour 3. Pasting needs a literal digit at the call, which is why the calls below are
// written out instead of looped.
#define BRENSO_COLOURED_SWITCH_SPRITES(n)                                                                              \
    BRENSO_ART_SPRITE(LeverHandle_##n) { Handle(cr, width, height, Piece(n)); }                                        \
    BRENSO_ART_SPRITE(PusherPlate_##n) { Plate(cr, width, height, Piece(n)); }                                         \
    BRENSO_ART_SPRITE(LightReceiver_##n) { Receiver(cr, width, height, Piece(n)); }                                    \
    BRENSO_ART_SPRITE(PlatformOn_##n) { SlidingPlatform(cr, width, height, Piece(n), true); }                          \
    BRENSO_ART_SPRITE(PlatformOff_##n) { SlidingPlatform(cr, width, height, Piece(n), false); }                        \
    BRENSO_ART_SPRITE(MirrorInfinite_##n) { Mirror(cr, width, height, Piece(n)); }                                     \
    BRENSO_ART_SPRITE(FanLamp_##n) { FanLamp(cr, width, height, Piece(n)); }

BRENSO_COLOURED_SWITCH_SPRITES(1)
BRENSO_COLOURED_SWITCH_SPRITES(2)
BRENSO_COLOURED_SWITCH_SPRITES(3)
BRENSO_COLOURED_SWITCH_SPRITES(4)
BRENSO_COLOURED_SWITCH_SPRITES(5)
BRENSO_COLOURED_SWITCH_SPRITES(6)

BRENSO_ART_SPRITE(AutoPlatform)
{
    RoundedRect(cr, 0, 0, width, height, width * 0.3);
    StoneFace(cr, width, height, 42u, width * 0.1);
    // An upright band, so its radius follows the width: 0.15 is half of 0.3, which makes the ends
    // fully round.
    RoundedRect(cr, width * 0.35, height * 0.06, width * 0.3, height * 0.88, width * 0.15);
    SetColor(cr, Palette::Gold, 0.8);
    cairo_fill(cr);
}

} // namespace Brenso::Art
