// PolygonShape: a convex polygon of 3 to MaxPolygonVertices corners, stored counter-clockwise
// with its outward edge normals and centroid.
#pragma once

#include <array>
#include <span>

#include "platform/physics/PhysicsConstants.h"
#include "platform/physics/Result.h"
#include "platform/physics/Shape.h"

namespace Brenso::Physics {

class PolygonShape final : public Shape {
public:
    // The convex hull of the points, in either winding. Refused: fewer than three distinct
    // points, no area, or a hull of more than MaxPolygonVertices corners.
    static Result<PolygonShape> Create(std::span<const PhysicsVector2> points);
    // A box of half extents, centred on center and turned by angle (radians).
    static Result<PolygonShape> Box(FixedNumber halfWidth, FixedNumber halfHeight, PhysicsVector2 center = {},
                                    FixedNumber angle = {});

    int Count() const { return count_; }
    PhysicsVector2 Vertex(int i) const { return vertices_[i]; }
    PhysicsVector2 Normal(int i) const { return normals_[i]; }
    PhysicsVector2 Centroid() const { return centroid_; }
    const std::array<PhysicsVector2, MaxPolygonVertices>& Vertices() const { return vertices_; }
    const std::array<PhysicsVector2, MaxPolygonVertices>& Normals() const { return normals_; }

    std::unique_ptr<Shape> Clone() const override { return std::make_unique<PolygonShape>(*this); }
    AABB ComputeAABB(const PhysicsTransform& transform) const override;
    MassData ComputeMass(FixedNumber density) const override;
    bool RayCast(const RayCastInput& input, const PhysicsTransform& transform, RayCastOutput& output) const override;
    bool TestPoint(const PhysicsTransform& transform, PhysicsVector2 point) const override;

private:
    PolygonShape() : Shape(ShapeType::Polygon, PolygonRadius) {}
    int count_ = 0;
    std::array<PhysicsVector2, MaxPolygonVertices> vertices_{};
    std::array<PhysicsVector2, MaxPolygonVertices> normals_{};
    PhysicsVector2 centroid_;
};

} // namespace Brenso::Physics
