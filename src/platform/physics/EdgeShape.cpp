// EdgeShape geometry: box and two-sided ray cast.
#include "platform/physics/EdgeShape.h"

#include "platform/physics/PhysicsConstants.h"

namespace Brenso::Physics {

// Builds a line segment and answers box, mass and ray queries on it. Create is the public way in
// and turns away ends that lie too close, so the constructor can normalise the edge direction. The
// segment is kept both as two end points and as a two-corner outline with opposite normals; the
// ray cast works in the shape's local frame and uses the first normal.
EdgeShape::EdgeShape(PhysicsVector2 v1, PhysicsVector2 v2) : Shape(ShapeType::Edge, PolygonRadius), v1_(v1), v2_(v2)
{
    vertices_[0] = v1;
    vertices_[1] = v2;
    const PhysicsVector2 e = v2 - v1;
    normals_[0] = PhysicsVector2{e.Y, -e.X}.Normalized();
    normals_[1] = -normals_[0];
}

Result<EdgeShape> EdgeShape::Create(PhysicsVector2 v1, PhysicsVector2 v2)
{
    if (PhysicsVector2::DistanceSquared(v1, v2) <= LinearSlop * LinearSlop)
        return Result<EdgeShape>::Failure("edge end points coincide");
    return EdgeShape(v1, v2);
}

AABB EdgeShape::ComputeAABB(const PhysicsTransform& transform) const
{
    // The radius pads all sides, so a level edge still gets a box 2 * radius high.
    const PhysicsVector2 a = transform.Apply(v1_), b = transform.Apply(v2_);
    const PhysicsVector2 r{radius_, radius_};
    return {PhysicsVector2::Min(a, b) - r, PhysicsVector2::Max(a, b) + r};
}

// Density is ignored; only the centre is set, to the midpoint.
MassData EdgeShape::ComputeMass(FixedNumber) const
{
    MassData data;
    data.Center = (v1_ + v2_) * FixedNumber::Half;
    return data;
}

bool EdgeShape::RayCast(const RayCastInput& input, const PhysicsTransform& transform, RayCastOutput& output) const
{
    const PhysicsVector2 p1 = transform.ApplyInverse(input.P1);
    const PhysicsVector2 p2 = transform.ApplyInverse(input.P2);
    const PhysicsVector2 d = p2 - p1;
    const PhysicsVector2 e = v2_ - v1_;
    const PhysicsVector2 normal = normals_[0];
    const FixedNumber numerator = PhysicsVector2::Dot(normal, v1_ - p1);
    const FixedNumber denominator = PhysicsVector2::Dot(normal, d);
    // A ray parallel to the edge misses, even one running along it, and the division below is
    // spared a zero.
    if (denominator == FixedNumber::Zero)
        return false;
    // For an edge from (0,0) to (4,0) the normal is (0,-1). A ray from (1,2) to (1,-2) gives 2 /
    // 4, so t is 0.5 and q is (1,0).
    const FixedNumber t = numerator / denominator;
    if (t <= FixedNumber::Zero || t > input.MaxFraction)
        return false; // a start on the edge does not hit
    const PhysicsVector2 q = p1 + d * t;
    const FixedNumber ee = PhysicsVector2::Dot(e, e);
    const FixedNumber s = PhysicsVector2::Dot(q - v1_, e);
    // s is scaled by the edge length, so it is compared with the squared length without a
    // division; both ends count as hits.
    if (s < FixedNumber::Zero || s > ee)
        return false;
    output.Fraction = t;
    // Flipped when needed so that the reported normal faces the side the ray started from.
    output.Normal = transform.Q.Apply(numerator > FixedNumber::Zero ? -normal : normal);
    return true;
}

} // namespace Brenso::Physics
