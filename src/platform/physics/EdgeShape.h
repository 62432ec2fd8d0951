// EdgeShape: a line segment (two-sided), used for thin ground and walls. It has no mass.
#pragma once

#include "platform/physics/Result.h"
#include "platform/physics/Shape.h"

namespace Brenso::Physics {

class EdgeShape final : public Shape {
public:
    // Two points closer than the collision slop are refused.
    static Result<EdgeShape> Create(PhysicsVector2 v1, PhysicsVector2 v2);

    PhysicsVector2 Vertex1() const { return v1_; }
    PhysicsVector2 Vertex2() const { return v2_; }
    // The edge as a two-corner convex outline with its two normals (collision uses it).
    const PhysicsVector2* Vertices() const { return vertices_; }
    const PhysicsVector2* Normals() const { return normals_; }

    std::unique_ptr<Shape> Clone() const override { return std::make_unique<EdgeShape>(*this); }
    AABB ComputeAABB(const PhysicsTransform& transform) const override;
    MassData ComputeMass(FixedNumber density) const override;
    bool RayCast(const RayCastInput& input, const PhysicsTransform& transform, RayCastOutput& output) const override;
    bool TestPoint(const PhysicsTransform&, PhysicsVector2) const override { return false; }

private:
    EdgeShape(PhysicsVector2 v1, PhysicsVector2 v2);
    PhysicsVector2 v1_, v2_;
    PhysicsVector2 vertices_[2];
    PhysicsVector2 normals_[2];
};

} // namespace Brenso::Physics
