// Drawing helpers for the sprite functions.
#include "Shapes.h"

#include <cmath>

namespace Brenso::Art {

namespace {

// Turns colours and sizes into Cairo calls for the sprite functions. The path helpers only add to
// the current path; the fill and stroke helpers then paint it, and unless a fill is told to
// preserve the path, it is gone afterwards. Source colour, line width, joins and caps stay set on
// the context after a call. The larger pictures are composed from these helpers and paint in
// layers, so their order matters. Randomness comes only from a caller's seed, which keeps the
// output repeatable.
constexpr double Pi = 3.14159265358979323846;

// Small deterministic generator: the art must be identical on every build.
struct Lcg {
    // The whole sequence follows from this value; unsigned arithmetic wraps on overflow, which the
    // generator relies on.
    unsigned state;
    double Next()
    {
        state = state * 1664525u + 1013904223u;
        // Drops the low 8 bits, which vary least in this kind of generator, and divides the other
        // 24 by 2^24. The result is at least 0 and always below 1.
        return static_cast<double>((state >> 8) & 0xFFFFFF) / static_cast<double>(0x1000000);
    }
};

} // namespace

void SetColor(cairo_t* cr, Rgb color, double alpha) { cairo_set_source_rgba(cr, color.r, color.g, color.b, alpha); }

// Moves each channel linearly from a at t = 0 to b at t = 1, without clamping. Mixing a red of
// 0.42 towards 0.22 by 0.4 gives 0.34.
Rgb Mix(Rgb a, Rgb b, double t) { return Rgb{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius)
{
    // Limits the radius to half the shorter side, so the corner arcs cannot overlap: a 40 by 10
    // box asked for 8 gets 5 and becomes a pill.
    const double r = std::fmin(radius, std::fmin(w, h) / 2);
    // Without a new subpath, Cairo would draw a line from the previous current point to the first
    // arc. The straight sides need no calls, since each arc is joined to the last by a line.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -Pi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, Pi / 2);
    cairo_arc(cr, x + r, y + h - r, r, Pi / 2, Pi);
    cairo_arc(cr, x + r, y + r, r, Pi, 3 * Pi / 2);
    cairo_close_path(cr);
}

void Polygon(cairo_t* cr, const double* xy, int pointCount)
{
    // The first point is read unconditionally, so pointCount must be at least 1 and xy must hold
    // twice that many values.
    cairo_move_to(cr, xy[0], xy[1]);
    for (int i = 1; i < pointCount; ++i) {
        cairo_line_to(cr, xy[2 * i], xy[2 * i + 1]);
    }
    cairo_close_path(cr);
}

// The gradient's span is independent of the path's: beyond y0 and y1 the end colours continue.
// With preserve the same path can be stroked next.
void FillVertical(cairo_t* cr, Rgb top, Rgb bottom, double y0, double y1, bool preserve)
{
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgb(gradient, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(gradient, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, gradient);
    preserve ? cairo_fill_preserve(cr) : cairo_fill(cr);
    // The context holds its own reference to the source, so this releases only the local one.
    cairo_pattern_destroy(gradient);
}

// The centre need not be the shape's own; callers shift it up or left to suggest light from that
// side.
void FillRadial(cairo_t* cr, Rgb inner, Rgb outer, double cx, double cy, double radius, bool preserve)
{
    cairo_pattern_t* gradient = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
    cairo_pattern_add_color_stop_rgb(gradient, 0, inner.r, inner.g, inner.b);
    cairo_pattern_add_color_stop_rgb(gradient, 1, outer.r, outer.g, outer.b);
    cairo_set_source(cr, gradient);
    preserve ? cairo_fill_preserve(cr) : cairo_fill(cr);
    cairo_pattern_destroy(gradient);
}

// The line is centred on the path, half its width on either side, and painting it empties the
// path.
void Stroke(cairo_t* cr, Rgb color, double lineWidth, double alpha)
{
    SetColor(cr, color, alpha);
    cairo_set_line_width(cr, lineWidth);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void Glow(cairo_t* cr, Rgb color, double cx, double cy, double radius, double alpha)
{
    cairo_pattern_t* gradient = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
    cairo_pattern_add_color_stop_rgba(gradient, 0, color.r, color.g, color.b, alpha);
    // Same colour at zero alpha, so the halo fades without changing hue.
    cairo_pattern_add_color_stop_rgba(gradient, 1, color.r, color.g, color.b, 0);
    cairo_set_source(cr, gradient);
    // The arc joins on to whatever path is pending, so callers should have painted theirs first.
    cairo_arc(cr, cx, cy, radius, 0, 2 * Pi);
    cairo_fill(cr);
    cairo_pattern_destroy(gradient);
}

void StoneFace(cairo_t* cr, double w, double h, unsigned seed, double edge)
{
    cairo_save(cr);
    // Confines the texture to the caller's shape; the save and restore around it keep the clip
    // from affecting later drawing.
    cairo_clip_preserve(cr);
    StoneFill(cr, w, h, seed);
    cairo_restore(cr);
    Stroke(cr, Palette::StoneDark, edge);
}

void StoneFill(cairo_t* cr, double w, double h, unsigned seed)
{
    cairo_rectangle(cr, 0, 0, w, h);
    FillVertical(cr, Palette::StoneLight, Palette::Stone, 0, h * 0.5);
    cairo_rectangle(cr, 0, h * 0.5, w, h * 0.5);
    // Starts from the colour the upper half ended with, so no step shows at mid-height.
    FillVertical(cr, Palette::Stone, Mix(Palette::Stone, Palette::StoneDark, 0.4), h * 0.5, h);
    // Brick joints: two courses per tile, offset by half a brick.
    SetColor(cr, Palette::StoneDark, 0.55);
    cairo_set_line_width(cr, std::fmax(1.0, w / 32));
    for (int course = 0; course < 2; ++course) {
        const double y = h * (course + 1) / 2.0;
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, w, y);
        // On a 64 by 64 tile the upper course has its upright joint at x = 32 from y = 0 to 32,
        // the lower one at x = 0 from 32 to 64.
        const double x = course == 0 ? w * 0.5 : 0.0;
        cairo_move_to(cr, x, y - h / 2);
        cairo_line_to(cr, x, y);
    }
    // One stroke for all joints, so the translucent lines do not darken where they meet.
    cairo_stroke(cr);
    Lcg random{seed};
    for (int i = 0; i < 10; ++i) {
        // The three draws per speckle are separate statements to fix their order; swapping them or
        // adding one changes the pattern for every seed. Radii run from w / 80 to just under 3 w /
        // 80.
        const double x = random.Next() * w;
        const double y = random.Next() * h;
        const double r = (0.5 + random.Next()) * w / 40;
        SetColor(cr, i % 2 ? Palette::StoneLight : Palette::StoneDark, 0.5);
        cairo_arc(cr, x, y, r, 0, 2 * Pi);
        cairo_fill(cr);
    }
}

void Flame(cairo_t* cr, double cx, double baseY, double w, double h, Rgb outer, Rgb inner)
{
    for (int layer = 0; layer < 2; ++layer) {
        // Both layers share the foot and centre line, so the smaller inner flame sits low inside
        // the outer one.
        const double s = layer == 0 ? 1.0 : 0.55;
        const double hw = w * s / 2;
        const double fh = h * s;
        cairo_move_to(cr, cx, baseY - fh);
        cairo_curve_to(cr, cx + hw * 0.3, baseY - fh * 0.65, cx + hw * 1.1, baseY - fh * 0.45, cx + hw,
                       baseY - fh * 0.2);
        cairo_curve_to(cr, cx + hw * 0.9, baseY + fh * 0.02, cx + hw * 0.3, baseY, cx, baseY);
        cairo_curve_to(cr, cx - hw * 0.3, baseY, cx - hw * 0.9, baseY + fh * 0.02, cx - hw, baseY - fh * 0.2);
        cairo_curve_to(cr, cx - hw * 1.1, baseY - fh * 0.45, cx - hw * 0.3, baseY - fh * 0.65, cx, baseY - fh);
        cairo_close_path(cr);
        SetColor(cr, layer == 0 ? outer : inner);
        cairo_fill(cr);
    }
}

void Drop(cairo_t* cr, double cx, double topY, double w, double h, Rgb outer, Rgb inner)
{
    const double r = w / 2;
    // Puts the round part's lowest point at topY + h. For w = 18 and h = 25 the radius is 9 and
    // the centre 16 below the tip.
    const double cy = topY + h - r;
    cairo_move_to(cr, cx, topY);
    cairo_curve_to(cr, cx + r * 0.4, topY + h * 0.3, cx + r, cy - r * 0.4, cx + r, cy);
    // 0 to Pi passes through the bottom here, linking the right-hand curve to the left-hand one.
    cairo_arc(cr, cx, cy, r, 0, Pi);
    cairo_curve_to(cr, cx - r, cy - r * 0.4, cx - r * 0.4, topY + h * 0.3, cx, topY);
    cairo_close_path(cr);
    FillRadial(cr, inner, outer, cx - r * 0.3, cy - r * 0.3, r * 1.4);
    SetColor(cr, Palette::White, 0.7);
    cairo_arc(cr, cx - r * 0.35, cy - r * 0.2, r * 0.18, 0, 2 * Pi);
    cairo_fill(cr);
}

void Diamond(cairo_t* cr, double w, double h, Rgb dark, Rgb base, Rgb light)
{
    Glow(cr, light, w / 2, h / 2, w / 2, 0.45);
    const double top = h * 0.18, girdle = h * 0.38, bottom = h * 0.92;
    const double left = w * 0.12, right = w * 0.88;
    const double outline[] = {w * 0.3, top, w * 0.7, top, right, girdle, w / 2, bottom, left, girdle};
    Polygon(cr, outline, 5);
    SetColor(cr, base);
    cairo_fill_preserve(cr);
    Stroke(cr, dark, w / 24);
    // Facets: a light crown and a shaded pavilion side.
    const double crown[] = {w * 0.3, top, w * 0.7, top, w * 0.6, girdle, w * 0.4, girdle};
    Polygon(cr, crown, 4);
    SetColor(cr, light, 0.9);
    cairo_fill(cr);
    const double pavilion[] = {w * 0.6, girdle, right, girdle, w / 2, bottom};
    Polygon(cr, pavilion, 3);
    SetColor(cr, dark, 0.45);
    cairo_fill(cr);
    SetColor(cr, Palette::White, 0.85);
    cairo_arc(cr, w * 0.38, h * 0.26, w * 0.05, 0, 2 * Pi);
    cairo_fill(cr);
}

// Only adds the path; the caller fills or strokes it. With size 40 the lower tip is 18 below cy
// and the notch 9 above, and the lobes reach about 16.5 to each side.
void Heart(cairo_t* cr, double cx, double cy, double size)
{
    const double s = size / 2;
    cairo_move_to(cr, cx, cy + s * 0.9);
    cairo_curve_to(cr, cx - s * 1.2, cy + s * 0.1, cx - s * 1.0, cy - s * 0.95, cx, cy - s * 0.45);
    cairo_curve_to(cr, cx + s * 1.0, cy - s * 0.95, cx + s * 1.2, cy + s * 0.1, cx, cy + s * 0.9);
    cairo_close_path(cr);
}

void LiquidBody(cairo_t* cr, double w, double h, double level, double phase, Rgb deep, Rgb base, Rgb glow)
{
    // Drawn first, so the opaque liquid hides the lower part and the halo shows above the surface.
    Glow(cr, glow, w / 2, level, w * 0.6, 0.35);
    const int steps = 32;
    cairo_move_to(cr, 0, h);
    for (int i = 0; i <= steps; ++i) {
        const double x = w * i / steps;
        // One whole wave per tile so neighbouring tiles join without a seam.
        const double y = level + std::sin(2 * Pi * (static_cast<double>(i) / steps + phase)) * h * 0.04;
        cairo_line_to(cr, x, y);
    }
    cairo_line_to(cr, w, h);
    cairo_close_path(cr);
    // This consumes the path, so the surface is traced again below, without the sides and bottom.
    // Both loops must use the same wave formula or the bright line leaves the liquid's edge.
    FillVertical(cr, Mix(base, glow, 0.35), deep, level, h);
    // A bright surface line.
    for (int i = 0; i <= steps; ++i) {
        const double x = w * i / steps;
        const double y = level + std::sin(2 * Pi * (static_cast<double>(i) / steps + phase)) * h * 0.04;
        i == 0 ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
    }
    Stroke(cr, glow, h / 24);
    // Rising bubbles, drifting with the phase.
    for (int i = 0; i < 3; ++i) {
        // Spaces the bubbles a third of a cycle apart: phase 0 gives 0, 1/3 and 2/3. Each fades to
        // nothing as t nears 1, so its jump back to the bottom is not seen, and phase 1 would
        // match phase 0.
        const double t = std::fmod(phase + i / 3.0, 1.0);
        const double x = w * (0.2 + 0.3 * i);
        const double y = h - (h - level) * t * 0.9;
        SetColor(cr, glow, 0.6 * (1 - t));
        cairo_arc(cr, x, y, h / 28, 0, 2 * Pi);
        cairo_fill(cr);
    }
}

void IconDisc(cairo_t* cr, double w, double h, Rgb base)
{
    // Leaves room for rim and shadow. At 64 by 64, r is 31: the disc's radius of 30 plus half the
    // 2 pixel rim reaches y = 63, and the shadow, 1.5 lower, ends at 64.
    const double r = std::fmin(w, h) / 2 - 1;
    cairo_arc(cr, w / 2, h / 2 + 1.5, r - 0.5, 0, 2 * Pi);
    SetColor(cr, Palette::Ink, 0.35);
    cairo_fill(cr);
    cairo_arc(cr, w / 2, h / 2, r - 1, 0, 2 * Pi);
    FillVertical(cr, Mix(base, Palette::White, 0.3), Mix(base, Palette::Ink, 0.25), 0, h, true);
    Stroke(cr, Mix(base, Palette::Ink, 0.5), w / 32);
}

} // namespace Brenso::Art
