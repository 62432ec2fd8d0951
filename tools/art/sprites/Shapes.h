// Drawing helpers shared by the sprite functions, so that each sprite function reads as a short
// description of its picture.
#pragma once

#include <cairo.h>

#include "Palette.h"

namespace Brenso::Art {

void SetColor(cairo_t* cr, Rgb color, double alpha = 1.0);
Rgb Mix(Rgb a, Rgb b, double t);

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);
void Polygon(cairo_t* cr, const double* xy, int pointCount);

// Fills the current path with a vertical gradient from `top` to `bottom` over [y0, y1].
void FillVertical(cairo_t* cr, Rgb top, Rgb bottom, double y0, double y1, bool preserve = false);
// Fills the current path with a radial gradient centred at (cx, cy).
void FillRadial(cairo_t* cr, Rgb inner, Rgb outer, double cx, double cy, double radius, bool preserve = false);
void Stroke(cairo_t* cr, Rgb color, double lineWidth, double alpha = 1.0);
// A soft radial halo, transparent at its rim: the glow of rivers, gems and lights.
void Glow(cairo_t* cr, Rgb color, double cx, double cy, double radius, double alpha);

// Stone texture: flat base, a few darker joints and lighter speckles, seeded so tiles repeat the
// same pattern and line up with their neighbours. Clipped to the current clip region.
void StoneFill(cairo_t* cr, double w, double h, unsigned seed);
// The current path filled with that stone and outlined in dark stone `edge` wide.
void StoneFace(cairo_t* cr, double w, double h, unsigned seed, double edge);

// Shared pictures used by several sprites.
void Flame(cairo_t* cr, double cx, double baseY, double w, double h, Rgb outer, Rgb inner);
void Drop(cairo_t* cr, double cx, double topY, double w, double h, Rgb outer, Rgb inner);
void Diamond(cairo_t* cr, double w, double h, Rgb dark, Rgb base, Rgb light);
void Heart(cairo_t* cr, double cx, double cy, double size);
// A wavy liquid surface at height `level` with phase `phase` (0..1) filled down to the bottom.
void LiquidBody(cairo_t* cr, double w, double h, double level, double phase, Rgb deep, Rgb base, Rgb glow);
// The round button face used under most icons.
void IconDisc(cairo_t* cr, double w, double h, Rgb base);

} // namespace Brenso::Art
