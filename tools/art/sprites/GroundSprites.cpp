// Stone ground tiles: the full block, floor slopes rising either way and the two ceiling wedges.
// Shapes follow the tile polygons of the tile set (cell units, y downward).
#include "Shapes.h"
#include "SpriteRegistry.h"

namespace Brenso::Art {
namespace {

// Fills the polygon (in cell units) with stone and outlines its open edges.
void StoneTile(cairo_t* cr, double w, double h, const double* cellPoints, int pointCount, unsigned seed)
{
    double points[16];
    for (int i = 0; i < pointCount; ++i) {
        points[2 * i] = cellPoints[2 * i] * w;
        points[2 * i + 1] = cellPoints[2 * i + 1] * h;
    }
    cairo_save(cr);
    Polygon(cr, points, pointCount);
    cairo_clip(cr);
    StoneFill(cr, w, h, seed);
    cairo_restore(cr);
    Polygon(cr, points, pointCount);
    Stroke(cr, Palette::StoneDark, w / 20, 0.8);
}

// A mossy lip along the edge from (x0, y0) to (x1, y1), in cell units: the walkable surface.
void MossEdge(cairo_t* cr, double w, double h, double x0, double y0, double x1, double y1)
{
    cairo_move_to(cr, x0 * w, y0 * h);
    cairo_line_to(cr, x1 * w, y1 * h);
    Stroke(cr, Palette::Moss, h / 8);
    cairo_move_to(cr, x0 * w, y0 * h - h / 40);
    cairo_line_to(cr, x1 * w, y1 * h - h / 40);
    Stroke(cr, Mix(Palette::Moss, Palette::White, 0.35), h / 32);
}

} // namespace

BRENSO_ART_SPRITE(GroundFull)
{
    const double square[] = {0, 0, 1, 0, 1, 1, 0, 1};
    StoneTile(cr, width, height, square, 4, 11u);
}

BRENSO_ART_SPRITE(GroundTop)
{
    const double square[] = {0, 0, 1, 0, 1, 1, 0, 1};
    StoneTile(cr, width, height, square, 4, 12u);
    MossEdge(cr, width, height, 0, 0.04, 1, 0.04);
}

BRENSO_ART_SPRITE(GroundSlopeUpRight)
{
    const double slope[] = {0, 1, 1, 0, 1, 1};
    StoneTile(cr, width, height, slope, 3, 13u);
    MossEdge(cr, width, height, 0.02, 0.98, 0.98, 0.02);
}

BRENSO_ART_SPRITE(GroundSlopeUpLeft)
{
    const double slope[] = {0, 0, 1, 1, 0, 1};
    StoneTile(cr, width, height, slope, 3, 14u);
    MossEdge(cr, width, height, 0.02, 0.02, 0.98, 0.98);
}

BRENSO_ART_SPRITE(GroundCeilingLeft)
{
    const double wedge[] = {0, 0, 1, 0, 0, 1};
    StoneTile(cr, width, height, wedge, 3, 15u);
}

BRENSO_ART_SPRITE(GroundCeilingRight)
{
    const double wedge[] = {0, 0, 1, 0, 1, 1};
    StoneTile(cr, width, height, wedge, 3, 16u);
}

} // namespace Brenso::Art
