// CircleShape geometry: box, mass and ray cast.
#include "platform/physics/CircleShape.h"

namespace Brenso::Physics {

// Answers geometric questions about a disc: its bounds, mass, ray hits and point containment.
// Create refuses a radius of zero or less. The queries move the stored centre through the given
// transform, while mass is worked out in the body's frame.
Result<CircleShape> CircleShape::Create(FixedNumber radius, PhysicsVector2 center)
{
    if (radius <= FixedNumber::Zero)
        return Result<CircleShape>::Failure("circle radius must be above zero");
    return CircleShape(radius, center);
}

AABB CircleShape::ComputeAABB(const PhysicsTransform& transform) const
{
    const PhysicsVector2 p = transform.Apply(center_);
    const PhysicsVector2 r{radius_, radius_};
    return {p - r, p + r};
}

MassData CircleShape::ComputeMass(FixedNumber density) const
{
    MassData data;
    const FixedNumber r2 = radius_ * radius_;
    data.Mass = density * FixedNumber::Pi * r2;
    data.Center = center_;
    // Inertia is about the body origin: r2 / 2 for the disc itself plus the squared offset of its
    // centre. Radius 2 at (3, 0) gives mass times (2 + 9).
    data.Inertia = data.Mass * (r2 * FixedNumber::Half + PhysicsVector2::Dot(center_, center_));
    return data;
}

bool CircleShape::RayCast(const RayCastInput& input, const PhysicsTransform& transform, RayCastOutput& output) const
{
    const PhysicsVector2 position = transform.Apply(center_);
    const PhysicsVector2 s = input.P1 - position;
    const FixedNumber b = PhysicsVector2::Dot(s, s) - radius_ * radius_;
    if (b <= FixedNumber::Zero)
        return false; // starts inside or on the circle
    const PhysicsVector2 d = input.P2 - input.P1;
    const FixedNumber c = PhysicsVector2::Dot(s, d);
    const FixedNumber rr = PhysicsVector2::Dot(d, d);
    const FixedNumber sigma = c * c - rr * b;
    if (sigma < FixedNumber::Zero || rr == FixedNumber::Zero)
        return false;
    // Nearer root, still scaled by rr so the range check needs no division. From (-5, 0) to (5, 0)
    // against a unit circle at the origin, sigma is 100, a is 40 and the fraction 0.4.
    const FixedNumber a = -(c + FixedNumber::Sqrt(sigma));
    if (a <= FixedNumber::Zero || a > input.MaxFraction * rr)
        return false;
    output.Fraction = a / rr;
    output.Normal = (s + d * output.Fraction).Normalized();
    return true;
}

bool CircleShape::TestPoint(const PhysicsTransform& transform, PhysicsVector2 point) const
{
    const PhysicsVector2 d = point - transform.Apply(center_);
    return PhysicsVector2::Dot(d, d) <= radius_ * radius_;
}

} // namespace Brenso::Physics
