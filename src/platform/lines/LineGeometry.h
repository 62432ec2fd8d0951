// LineGeometry: the triangles of a wide polyline. Consecutive points closer than a small epsilon
// are merged first, so repeated points and zero-length segments add nothing; fewer than two
// distinct points give an empty mesh. Joints are mitred, falling back to the segment's own edge
// where the line folds back on itself so a sharp turn never shoots a spike.
#pragma once

#include "platform/engine/Color.h"
#include "platform/engine/Vector3.h"
#include "platform/render/Mesh.h"

#include <vector>

namespace Brenso::Lines {

struct LineStyle {
    float width = 0.1f; // world units
    Engine::Color color = Engine::Color::White();
    bool continuous = true; // joined segments; false: each pair of points is its own segment
};

// The points that remain after merging near-duplicates (for a continuous line), in order.
std::vector<Engine::Vector3> DistinctPoints(const std::vector<Engine::Vector3>& points);

// Fills `mesh` (cleared first) with the line through `points` (z of each point kept).
void BuildLineMesh(const std::vector<Engine::Vector3>& points, const LineStyle& style, Render::Mesh& mesh);

} // namespace Brenso::Lines
