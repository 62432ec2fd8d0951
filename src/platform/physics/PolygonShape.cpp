// PolygonShape: hull construction from loose points, mass properties and ray cast.
#include "platform/physics/PolygonShape.h"

#include <algorithm>
#include <vector>

namespace Brenso::Physics {
namespace {

// Turns a loose set of points into a validated convex loop of corners, then answers bounds, mass,
// ray and point queries from that loop. Create is the gate: it sorts, welds and builds the hull
// before filling the corners, normals and centroid, so the queries rely on counter-clockwise
// order, unit outward normals and a positive area without checking again. Box passes through the
// same gate. Bounds carry the corners into the world, while ray and point tests bring their input
// into the polygon's own frame.
FixedNumber Turn(PhysicsVector2 o, PhysicsVector2 a, PhysicsVector2 b) { return PhysicsVector2::Cross(a - o, b - o); }

} // namespace

Result<PolygonShape> PolygonShape::Create(std::span<const PhysicsVector2> points)
{
    using R = Result<PolygonShape>;
    if (points.size() < 3)
        return R::Failure("polygon needs at least three points");
    // Sort, drop near-duplicates, then the monotone-chain hull (counter-clockwise, collinear
    // corners removed) normalises winding and order whatever the input was.
    std::vector<PhysicsVector2> sorted(points.begin(), points.end());
    std::sort(sorted.begin(), sorted.end(),
              [](PhysicsVector2 a, PhysicsVector2 b) { return a.X < b.X || (a.X == b.X && a.Y < b.Y); });
    // Squared distance of half a slop, 0.0025 * 0.0025: a point closer than 0.0025 to one already
    // kept is dropped. Comparing squares avoids a square root.
    const FixedNumber weld = LinearSlop * LinearSlop * FixedNumber::FromRaw(FixedNumber::OneRaw / 4);
    std::vector<PhysicsVector2> unique;
    for (PhysicsVector2 p : sorted) {
        bool duplicate = false;
        for (PhysicsVector2 q : unique)
            if (PhysicsVector2::DistanceSquared(p, q) < weld) {
                duplicate = true;
                break;
            }
        if (!duplicate)
            unique.push_back(p);
    }
    if (unique.size() < 3)
        return R::Failure("polygon points coincide");
    std::vector<PhysicsVector2> hull(unique.size() * 2);
    size_t k = 0;
    for (size_t i = 0; i < unique.size(); ++i) {
        // Popping on a zero turn as well as a clockwise one is what removes collinear corners.
        // With (0,0), (0,2), (2,0), (2,2) the turn at (0,2) toward (2,0) is -4, so (0,2) leaves
        // the lower chain and returns in the upper one.
        while (k >= 2 && Turn(hull[k - 2], hull[k - 1], unique[i]) <= FixedNumber::Zero)
            --k;
        hull[k++] = unique[i];
    }
    // The way back starts at the second-last point because the last one already ends the lower
    // chain; the lower bound keeps that point from being popped.
    for (size_t i = unique.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && Turn(hull[k - 2], hull[k - 1], unique[i]) <= FixedNumber::Zero)
            --k;
        hull[k++] = unique[i];
    }
    // The upper chain closes by adding the first point again, so the final entry is a repeat.
    // Points on one line are down to two entries here and are refused next.
    hull.resize(k - 1);
    if (hull.size() < 3)
        return R::Failure("polygon has no area");
    // The limit counts hull corners, not input points, and protects the fixed-size arrays filled
    // below.
    if (hull.size() > static_cast<size_t>(MaxPolygonVertices))
        return R::Failure("polygon has more than 8 corners");

    PolygonShape shape;
    shape.count_ = static_cast<int>(hull.size());
    for (int i = 0; i < shape.count_; ++i)
        shape.vertices_[i] = hull[i];
    for (int i = 0; i < shape.count_; ++i) {
        const PhysicsVector2 e = shape.vertices_[(i + 1) % shape.count_] - shape.vertices_[i];
        if (e.LengthSquared() <= LinearSlop * LinearSlop * FixedNumber::FromRaw(FixedNumber::OneRaw / 4))
            return R::Failure("polygon edge too short");
        // A counter-clockwise edge turned by -90 degrees points outward: the bottom edge (2,0)
        // gives (0,-1).
        shape.normals_[i] = PhysicsVector2{e.Y, -e.X}.Normalized();
    }
    // Centroid by a fan from the first corner (keeps the products small).
    const PhysicsVector2 origin = shape.vertices_[0];
    FixedNumber area;
    PhysicsVector2 center;
    for (int i = 1; i + 1 < shape.count_; ++i) {
        const PhysicsVector2 e1 = shape.vertices_[i] - origin, e2 = shape.vertices_[i + 1] - origin;
        const FixedNumber triangle = PhysicsVector2::Cross(e1, e2) * FixedNumber::Half;
        area += triangle;
        // A triangle's centroid is a third of e1 + e2, weighted here by its area. The square from
        // (0,0) to (2,2) sums to (4,4) over area 4, which gives (1,1).
        center += (e1 + e2) * (triangle / 3);
    }
    if (area <= FixedNumber::Epsilon * FixedNumber::Epsilon)
        return R::Failure("polygon has no area");
    shape.centroid_ = origin + center / area;
    return shape;
}

Result<PolygonShape> PolygonShape::Box(FixedNumber halfWidth, FixedNumber halfHeight, PhysicsVector2 center,
                                       FixedNumber angle)
{
    const Rotation q(angle);
    const PhysicsVector2 corners[4] = {
        {-halfWidth, -halfHeight}, {halfWidth, -halfHeight}, {halfWidth, halfHeight}, {-halfWidth, halfHeight}};
    PhysicsVector2 points[4];
    // A zero angle skips the rotation, so an upright box keeps its exact corners.
    for (int i = 0; i < 4; ++i)
        points[i] = (angle == FixedNumber::Zero ? corners[i] : q.Apply(corners[i])) + center;
    return Create(points);
}

AABB PolygonShape::ComputeAABB(const PhysicsTransform& transform) const
{
    PhysicsVector2 lower = transform.Apply(vertices_[0]), upper = lower;
    for (int i = 1; i < count_; ++i) {
        const PhysicsVector2 v = transform.Apply(vertices_[i]);
        lower = PhysicsVector2::Min(lower, v);
        upper = PhysicsVector2::Max(upper, v);
    }
    const PhysicsVector2 r{radius_, radius_};
    return {lower - r, upper + r};
}

MassData PolygonShape::ComputeMass(FixedNumber density) const
{
    const PhysicsVector2 origin = vertices_[0];
    FixedNumber area, inertia;
    PhysicsVector2 center;
    for (int i = 1; i + 1 < count_; ++i) {
        const PhysicsVector2 e1 = vertices_[i] - origin, e2 = vertices_[i + 1] - origin;
        const FixedNumber d = PhysicsVector2::Cross(e1, e2);
        const FixedNumber triangle = d * FixedNumber::Half;
        area += triangle;
        center += (e1 + e2) * (triangle / 3);
        const FixedNumber intX2 = e1.X * e1.X + e2.X * e1.X + e2.X * e2.X;
        const FixedNumber intY2 = e1.Y * e1.Y + e2.Y * e1.Y + e2.Y * e2.Y;
        inertia += (d / 12) * (intX2 + intY2);
    }
    MassData data;
    data.Mass = density * area;
    // Dividing by area rather than by mass keeps the centre valid when the density is zero.
    center = center / area;
    data.Center = origin + center;
    // Inertia about the fan origin, moved to the centroid and then to the body origin.
    data.Inertia = density * inertia +
                   data.Mass * (PhysicsVector2::Dot(data.Center, data.Center) - PhysicsVector2::Dot(center, center));
    return data;
}

bool PolygonShape::RayCast(const RayCastInput& input, const PhysicsTransform& transform, RayCastOutput& output) const
{
    const PhysicsVector2 p1 = transform.ApplyInverse(input.P1);
    const PhysicsVector2 p2 = transform.ApplyInverse(input.P2);
    const PhysicsVector2 d = p2 - p1;
    FixedNumber lower, upper = input.MaxFraction;
    int index = -1;
    for (int i = 0; i < count_; ++i) {
        // The numerator is negative when the ray starts outside this face. For a face at x = 1, a
        // ray from x = 3 with d = (-4,0) gives -2 / -4, so it enters at 0.5. The comparisons
        // multiply by the denominator to avoid dividing for faces that do not tighten the
        // interval.
        const FixedNumber numerator = PhysicsVector2::Dot(normals_[i], vertices_[i] - p1);
        const FixedNumber denominator = PhysicsVector2::Dot(normals_[i], d);
        if (denominator == FixedNumber::Zero) {
            if (numerator < FixedNumber::Zero)
                return false;
        } else if (denominator < FixedNumber::Zero && numerator < lower * denominator) {
            // Entering through this face; a start on the face (numerator 0) never enters.
            lower = numerator / denominator;
            index = i;
        } else if (denominator > FixedNumber::Zero && numerator < upper * denominator) {
            upper = numerator / denominator;
        }
        if (upper < lower)
            return false;
    }
    // A ray that starts inside never raises lower and counts as a miss; output is left untouched
    // on every miss.
    if (index < 0 || lower <= FixedNumber::Zero)
        return false;
    output.Fraction = lower;
    output.Normal = transform.Q.Apply(normals_[index]);
    return true;
}

bool PolygonShape::TestPoint(const PhysicsTransform& transform, PhysicsVector2 point) const
{
    const PhysicsVector2 local = transform.ApplyInverse(point);
    // A point exactly on an edge counts as inside, and the skin radius is not added.
    for (int i = 0; i < count_; ++i)
        if (PhysicsVector2::Dot(normals_[i], local - vertices_[i]) > FixedNumber::Zero)
            return false;
    return true;
}

} // namespace Brenso::Physics
