// CircleShape: a disc of a radius around a centre in the body's frame.
#pragma once

#include "platform/physics/Result.h"
#include "platform/physics/Shape.h"

namespace Brenso::Physics {

class CircleShape final : public Shape {
public:
    // A radius of zero or less is refused.
    static Result<CircleShape> Create(FixedNumber radius, PhysicsVector2 center = {});

    PhysicsVector2 Center() const { return center_; }
    void SetCenter(PhysicsVector2 center) { center_ = center; }

    std::unique_ptr<Shape> Clone() const override { return std::make_unique<CircleShape>(*this); }
    AABB ComputeAABB(const PhysicsTransform& transform) const override;
    MassData ComputeMass(FixedNumber density) const override;
    bool RayCast(const RayCastInput& input, const PhysicsTransform& transform, RayCastOutput& output) const override;
    bool TestPoint(const PhysicsTransform& transform, PhysicsVector2 point) const override;

private:
    CircleShape(FixedNumber radius, PhysicsVector2 center) : Shape(ShapeType::Circle, radius), center_(center) {}
    PhysicsVector2 center_;
};

} // namespace Brenso::Physics
