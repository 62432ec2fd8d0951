// ConvexPartition: splits a simple polygon (either winding, e.g. an outer path or a hole path
// of the polygon clipper) into convex parts of at most MaxPolygonVertices corners that
// PolygonShape accepts. Pure integer geometry: identical parts on every device.
#pragma once

#include <span>
#include <vector>

#include "platform/physics/PhysicsVector2.h"
#include "platform/physics/Result.h"

namespace Brenso::Physics {

class ConvexPartition {
public:
    using Polygon = std::vector<PhysicsVector2>;

    // Constrained Delaunay triangulation of the polygon (its edges kept), triangles merged
    // into convex parts. Refused: fewer than three points, no area, or a self-crossing outline.
    static Result<std::vector<Polygon>> ConstrainedDelaunay(std::span<const PhysicsVector2> polygon);
    // Bayazit's decomposition: cuts at reflex corners toward the best visible corner.
    static Result<std::vector<Polygon>> Bayazit(std::span<const PhysicsVector2> polygon);
};

} // namespace Brenso::Physics
