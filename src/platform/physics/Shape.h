// Shape: the geometry of a fixture in its body's frame. Kinds: circle 0, edge 1, polygon 2.
#pragma once

#include <memory>

#include "platform/physics/AABB.h"
#include "platform/physics/PhysicsTransform.h"
#include "platform/physics/RayCast.h"

namespace Brenso::Physics {

enum class ShapeType { Circle = 0, Edge = 1, Polygon = 2 };

struct MassData {
    FixedNumber Mass;
    PhysicsVector2 Center;
    FixedNumber Inertia; // about the body origin
};

class Shape {
public:
    virtual ~Shape() = default;
    ShapeType Type() const { return type_; }
    // Skin radius: the circle's radius, the polygon and edge skin.
    FixedNumber Radius() const { return radius_; }

    virtual std::unique_ptr<Shape> Clone() const = 0;
    virtual AABB ComputeAABB(const PhysicsTransform& transform) const = 0;
    virtual MassData ComputeMass(FixedNumber density) const = 0;
    // Hit of the segment against the shape; a segment starting inside or on it does not hit.
    virtual bool RayCast(const RayCastInput& input, const PhysicsTransform& transform, RayCastOutput& output) const = 0;
    virtual bool TestPoint(const PhysicsTransform& transform, PhysicsVector2 point) const = 0;

protected:
    Shape(ShapeType type, FixedNumber radius) : type_(type), radius_(radius) {}
    ShapeType type_;
    FixedNumber radius_;
};

} // namespace Brenso::Physics
