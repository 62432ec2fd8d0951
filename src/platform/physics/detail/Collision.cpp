// Narrow phase by separating axes: circles by centre distance, convex outlines by the face of
// greatest separation and clipping of the opposite face against it.
#include "platform/physics/detail/Collision.h"

#include "platform/physics/CircleShape.h"
#include "platform/physics/EdgeShape.h"
#include "platform/physics/PhysicsConstants.h"
#include "platform/physics/PolygonShape.h"

namespace Brenso::Physics::Detail {
namespace {

using V = PhysicsVector2;

// Presents a polygon or an edge as the same kind of outline. An edge counts as two faces, one for
// each direction between its ends, so face loops wrap from 1 to 0. Whatever is not a polygon is
// cast to an edge, so circles must be sorted out before, as Collide does.
ConvexOutline OutlineOf(const Shape& shape)
{
    if (shape.Type() == ShapeType::Polygon) {
        const auto& p = static_cast<const PolygonShape&>(shape);
        return {p.Vertices().data(), p.Normals().data(), p.Count(), p.Radius()};
    }
    const auto& e = static_cast<const EdgeShape&>(shape);
    return {e.Vertices(), e.Normals(), 2, e.Radius()};
}

// Dot product with a face normal: like Rotation::ApplyToNormal, skips a zero component's product.
FixedNumber DotWithNormal(V normal, V v)
{
    if (normal.X == FixedNumber::Zero)
        return normal.Y * v.Y;
    if (normal.Y == FixedNumber::Zero)
        return normal.X * v.X;
    return V::Dot(normal, v);
}

// Feature key of a contact point: reference face, incident corner and which side was reference.
uint32_t Key(int referenceEdge, int incidentVertex, bool flipped)
{
    // The edge takes bits 0 to 7, the corner bits 8 to 15 and the side bit 16, so both indices
    // must stay below 256. Edge 2 with corner 3, flipped, gives 2 + 768 + 65536 = 66306.
    return static_cast<uint32_t>(referenceEdge) | (static_cast<uint32_t>(incidentVertex) << 8) |
           (flipped ? 1u << 16 : 0u);
}

void CollideCircles(Manifold& m, const CircleShape& a, const PhysicsTransform& xfA, const CircleShape& b,
                    const PhysicsTransform& xfB)
{
    // On a miss only the point count is written. The other fields may be left from an earlier
    // call, so readers check PointCount first.
    m.PointCount = 0;
    const V pA = xfA.Apply(a.Center()), pB = xfB.Apply(b.Center());
    const FixedNumber radius = a.Radius() + b.Radius();
    if (V::DistanceSquared(pA, pB) > radius * radius)
        return;
    m.Type = Manifold::Kind::Circles;
    m.LocalPoint = a.Center();
    m.LocalNormal = {};
    m.PointCount = 1;
    m.Points[0].LocalPoint = b.Center();
    m.Points[0].Id = 0;
}

void CollideOutlineCircle(Manifold& m, const ConvexOutline& a, const PhysicsTransform& xfA, const CircleShape& b,
                          const PhysicsTransform& xfB)
{
    m.PointCount = 0;
    const V c = xfA.ApplyInverse(xfB.Apply(b.Center()));
    const FixedNumber radius = a.Radius + b.Radius();
    int normalIndex = 0;
    FixedNumber separation = FixedNumber::MinValue;
    for (int i = 0; i < a.Count; ++i) {
        const FixedNumber s = DotWithNormal(a.Normals[i], c - a.Vertices[i]);
        if (s > radius)
            return;
        if (s > separation) {
            separation = s;
            normalIndex = i;
        }
    }
    const V v1 = a.Vertices[normalIndex];
    const V v2 = a.Vertices[normalIndex + 1 < a.Count ? normalIndex + 1 : 0];
    m.Type = Manifold::Kind::FaceA;
    m.PointCount = 1;
    m.Points[0].LocalPoint = b.Center();
    m.Points[0].Id = 0;
    if (separation < FixedNumber::Epsilon / 1000) { // centre inside: the face itself
        m.LocalNormal = a.Normals[normalIndex];
        m.LocalPoint = (v1 + v2) * FixedNumber::Half;
        return;
    }
    // u1 and u2 tell whether the centre lies past one of the face's ends, where the corner is
    // nearest and the face distance is too small. With v1 (0, 0), v2 (4, 0) and centre (-1, -1),
    // u1 is -4; the face plane is 1 away but the corner's squared distance is 2, so a radius of 1
    // does not touch.
    const FixedNumber u1 = V::Dot(c - v1, v2 - v1);
    const FixedNumber u2 = V::Dot(c - v2, v1 - v2);
    if (u1 <= FixedNumber::Zero) {
        if (V::DistanceSquared(c, v1) > radius * radius) {
            m.PointCount = 0;
            return;
        }
        // A corner contact is stored as a face contact whose plane passes through the corner, so
        // later code needs no case for it.
        m.LocalNormal = (c - v1).Normalized();
        m.LocalPoint = v1;
    } else if (u2 <= FixedNumber::Zero) {
        if (V::DistanceSquared(c, v2) > radius * radius) {
            m.PointCount = 0;
            return;
        }
        m.LocalNormal = (c - v2).Normalized();
        m.LocalPoint = v2;
    } else {
        const V center = (v1 + v2) * FixedNumber::Half;
        if (V::Dot(c - center, a.Normals[normalIndex]) > radius) {
            m.PointCount = 0;
            return;
        }
        m.LocalNormal = a.Normals[normalIndex];
        m.LocalPoint = center;
    }
}

// Greatest separation of b from a's faces, in a's frame; of equal separations the lowest face
// wins. The search starts at `first`, the face found last time and most often the answer again,
// so the other faces mostly drop out after a corner or two; the tie rule keeps the face a search
// from face 0 would pick. A face that already separates them by more than `enough` ends the
// search: the caller only needs to know they do not touch.
FixedNumber MaxSeparation(int& edge, const ConvexOutline& a, const PhysicsTransform& xfA, const ConvexOutline& b,
                          const PhysicsTransform& xfB, FixedNumber enough, int first)
{
    const PhysicsTransform xf = xfB.InverseThen(xfA); // a's frame seen from b
    // The starting face is only a hint left in the manifold; an index past this outline's faces
    // falls back to 0 instead of reading beyond the arrays.
    if (first >= a.Count)
        first = 0;
    FixedNumber best = FixedNumber::MinValue;
    int bestIndex = first;
    for (int k = 0; k < a.Count; ++k) {
        // With first = 2 and four faces the order is 2, 0, 1, 3.
        const int i = k == 0 ? first : (k - 1 < first ? k - 1 : k); // first, then the others in order
        const bool tieWins = i < bestIndex;
        const V n = xf.Q.ApplyToNormal(a.Normals[i]);
        const V v1 = xf.Apply(a.Vertices[i]);
        FixedNumber si = FixedNumber::MaxValue;
        for (int j = 0; j < b.Count; ++j) {
            const FixedNumber sij = V::Dot(n, b.Vertices[j] - v1);
            if (sij < si)
                si = sij;
            // si is the lowest value so far and can only fall, so a face below the best has
            // already lost. On a tie it goes on only if its index is lower.
            if (si < best || (si == best && !tieWins))
                break; // this face can no longer beat the best one
        }
        if (si > best || (si == best && tieWins)) {
            best = si;
            bestIndex = i;
            if (best > enough)
                break;
        }
    }
    edge = bestIndex;
    return best;
}

struct ClipVertex {
    V Point;
    int IncidentVertex;
};

// Keeps the part of segment in[0..1] with dot(normal, p) <= offset.
int Clip(ClipVertex out[2], const ClipVertex in[2], V normal, FixedNumber offset)
{
    int count = 0;
    const FixedNumber d0 = V::Dot(normal, in[0].Point) - offset;
    const FixedNumber d1 = V::Dot(normal, in[1].Point) - offset;
    if (d0 <= FixedNumber::Zero)
        out[count++] = in[0];
    if (d1 <= FixedNumber::Zero)
        out[count++] = in[1];
    // The ends lie on opposite sides, so the crossing replaces the one cut off: d0 = -1 and d1 = 2
    // give t = 1/3. An end exactly on the line was already kept above; count < 2 then stops a
    // third vertex from being written past the array.
    if ((d0 < FixedNumber::Zero) != (d1 < FixedNumber::Zero) && d0 != d1 && count < 2) {
        const FixedNumber t = d0 / (d0 - d1);
        out[count].Point = in[0].Point + (in[1].Point - in[0].Point) * t;
        // The crossing takes the index of the end that was cut off, so the two results keep
        // different contact ids.
        out[count].IncidentVertex = d0 > FixedNumber::Zero ? in[0].IncidentVertex : in[1].IncidentVertex;
        ++count;
    }
    return count;
}

void CollideOutlines(Manifold& m, const ConvexOutline& a, const PhysicsTransform& xfA, const ConvexOutline& b,
                     const PhysicsTransform& xfB)
{
    m.PointCount = 0;
    const FixedNumber radius = a.Radius + b.Radius;
    int edgeA = 0, edgeB = 0;
    const FixedNumber separationA = MaxSeparation(edgeA, a, xfA, b, xfB, radius, m.SearchFaceA);
    // Stored even when the shapes are apart, so the next call with this manifold tries the
    // separating face first and can stop after it.
    m.SearchFaceA = static_cast<uint8_t>(edgeA);
    if (separationA > radius)
        return;
    const FixedNumber separationB = MaxSeparation(edgeB, b, xfB, a, xfA, radius, m.SearchFaceB);
    m.SearchFaceB = static_cast<uint8_t>(edgeB);
    if (separationB > radius)
        return;

    // B's face becomes the reference only when it is better by a clear margin. Without the margin,
    // near-equal separations could swap sides from call to call, and the contact ids would change
    // with them, since they include the side.
    const bool flip = separationB > separationA + LinearSlop / 10;
    const ConvexOutline& ref = flip ? b : a;
    const ConvexOutline& inc = flip ? a : b;
    const PhysicsTransform& xfRef = flip ? xfB : xfA;
    const PhysicsTransform& xfInc = flip ? xfA : xfB;
    const int edge = flip ? edgeB : edgeA;

    // Incident face: the one most anti-parallel to the reference normal.
    const V refNormalInInc = xfInc.Q.ApplyInverse(xfRef.Q.ApplyToNormal(ref.Normals[edge]));
    int incidentEdge = 0;
    FixedNumber minDot = FixedNumber::MaxValue;
    for (int i = 0; i < inc.Count; ++i) {
        const FixedNumber d = DotWithNormal(inc.Normals[i], refNormalInInc);
        if (d < minDot) {
            minDot = d;
            incidentEdge = i;
        }
    }
    const int i1 = incidentEdge, i2 = incidentEdge + 1 < inc.Count ? incidentEdge + 1 : 0;
    const ClipVertex incident[2] = {{xfInc.Apply(inc.Vertices[i1]), i1}, {xfInc.Apply(inc.Vertices[i2]), i2}};

    const V localV1 = ref.Vertices[edge];
    const V localV2 = ref.Vertices[edge + 1 < ref.Count ? edge + 1 : 0];
    const V localNormal = ref.Normals[edge];
    const V localTangent{-localNormal.Y, localNormal.X}; // along the face, from its normal
    const V planePoint = (localV1 + localV2).Halved();
    const V tangent = xfRef.Q.ApplyToNormal(localTangent);
    const V normal{tangent.Y, -tangent.X};
    const V v1 = xfRef.Apply(localV1), v2 = xfRef.Apply(localV2);
    const FixedNumber frontOffset = V::Dot(normal, v1);
    // The side planes stand one summed radius beyond each end of the face. For a face from x = 0
    // to x = 4 and radius 0.1, the two clips keep -0.1 <= x <= 4.1.
    const FixedNumber sideOffset1 = -V::Dot(tangent, v1) + radius;
    const FixedNumber sideOffset2 = V::Dot(tangent, v2) + radius;

    ClipVertex clip1[2], clip2[2];
    if (Clip(clip1, incident, -tangent, sideOffset1) < 2)
        return;
    if (Clip(clip2, clip1, tangent, sideOffset2) < 2)
        return;

    m.LocalNormal = localNormal;
    m.LocalPoint = planePoint;
    m.Type = flip ? Manifold::Kind::FaceB : Manifold::Kind::FaceA;
    int count = 0;
    for (const ClipVertex& cv : clip2) {
        // A clipped point may still lie too far in front of the face, so zero, one or two points
        // can remain.
        if (V::Dot(normal, cv.Point) - frontOffset <= radius) {
            ManifoldPoint& mp = m.Points[count++];
            // Kept in the incident shape's frame, while the plane is in the reference shape's, so
            // ToWorld can measure the gap again after either has moved.
            mp.LocalPoint = xfInc.ApplyInverse(cv.Point);
            mp.Id = Key(edge, cv.IncidentVertex, flip);
            mp.NormalImpulse = mp.TangentImpulse = FixedNumber::Zero;
        }
    }
    m.PointCount = count;
}

} // namespace

// Every branch sets PointCount, so an old manifold can be passed in and reused. Circles are tested
// first, because OutlineOf can only handle polygons and edges.
void Collide(Manifold& manifold, const Shape& a, const PhysicsTransform& xfA, const Shape& b,
             const PhysicsTransform& xfB)
{
    const ShapeType ta = a.Type(), tb = b.Type();
    if (ta == ShapeType::Circle && tb == ShapeType::Circle) {
        CollideCircles(manifold, static_cast<const CircleShape&>(a), xfA, static_cast<const CircleShape&>(b), xfB);
    } else if (tb == ShapeType::Circle) {
        CollideOutlineCircle(manifold, OutlineOf(a), xfA, static_cast<const CircleShape&>(b), xfB);
    } else if (ta == ShapeType::Circle) {
        manifold.PointCount = 0; // callers put the circle second
    } else if (ta == ShapeType::Edge && tb == ShapeType::Edge) {
        manifold.PointCount = 0;
    } else {
        CollideOutlines(manifold, OutlineOf(a), xfA, OutlineOf(b), xfB);
    }
}

// The normal points from A to B in each case. For FaceB the stored normal is B's own, which faces
// A, and is therefore negated.
PhysicsVector2 WorldNormal(const Manifold& m, const PhysicsTransform& xfA, const PhysicsTransform& xfB)
{
    if (m.PointCount == 0)
        return {};
    switch (m.Type) {
    case Manifold::Kind::Circles: {
        const V pA = xfA.Apply(m.LocalPoint), pB = xfB.Apply(m.Points[0].LocalPoint);
        // Coinciding centres give no direction to normalise, so a fixed one along x is used.
        return V::DistanceSquared(pA, pB) > FixedNumber::Zero ? (pB - pA).Normalized()
                                                              : V{FixedNumber::One, FixedNumber::Zero};
    }
    case Manifold::Kind::FaceA:
        return xfA.Q.ApplyToNormal(m.LocalNormal);
    case Manifold::Kind::FaceB:
        return -xfB.Q.ApplyToNormal(m.LocalNormal);
    }
    return {};
}

namespace {

// The world form of a manifold; the solver needs no separations, so it skips them.
template <bool WithSeparations>
WorldManifold WorldForm(const Manifold& m, const PhysicsTransform& xfA, FixedNumber radiusA,
                        const PhysicsTransform& xfB, FixedNumber radiusB)
{
    WorldManifold w;
    w.PointCount = m.PointCount;
    if (m.PointCount == 0)
        return w;
    w.Normal = WorldNormal(m, xfA, xfB);
    switch (m.Type) {
    case Manifold::Kind::Circles: {
        const V pA = xfA.Apply(m.LocalPoint), pB = xfB.Apply(m.Points[0].LocalPoint);
        // The points where each circle reaches furthest toward the other. Centres at x = 0 and x =
        // 3 with radii of 2 give cA = 2 and cB = 1: the contact lies at 1.5 and the separation is
        // -1.
        const V cA = pA + w.Normal * radiusA, cB = pB - w.Normal * radiusB;
        w.Points[0] = (cA + cB).Halved();
        if constexpr (WithSeparations)
            w.Separations[0] = V::Dot(cB - cA, w.Normal);
        break;
    }
    case Manifold::Kind::FaceA: {
        const V plane = xfA.Apply(m.LocalPoint);
        for (int i = 0; i < m.PointCount; ++i) {
            const V clip = xfB.Apply(m.Points[i].LocalPoint);
            // Projects the point onto A's face and pushes it out by A's radius. With normal (0,
            // 1), the plane at y = 0, the point at y = 0.1 and radii of 0.3, cA is at 0.3 and cB
            // at -0.2, a separation of -0.5.
            const V cA = clip + w.Normal * (radiusA - V::Dot(clip - plane, w.Normal));
            const V cB = clip - w.Normal * radiusB;
            w.Points[i] = (cA + cB).Halved();
            if constexpr (WithSeparations)
                w.Separations[i] = V::Dot(cB - cA, w.Normal);
        }
        break;
    }
    case Manifold::Kind::FaceB: {
        const V faceNormal = -w.Normal; // B's face normal, pointing away from B
        const V plane = xfB.Apply(m.LocalPoint);
        for (int i = 0; i < m.PointCount; ++i) {
            const V clip = xfA.Apply(m.Points[i].LocalPoint);
            const V cB = clip + faceNormal * (radiusB - V::Dot(clip - plane, faceNormal));
            const V cA = clip - faceNormal * radiusA;
            w.Points[i] = (cA + cB).Halved();
            // Measured along B's normal, which runs from B to A, so the sign agrees with the other
            // cases: negative means overlap.
            if constexpr (WithSeparations)
                w.Separations[i] = V::Dot(cA - cB, faceNormal);
        }
        break;
    }
    }
    return w;
}

} // namespace

// The manifold does not store the radii, so they have to be those of the shapes given to Collide,
// in the same order.
WorldManifold ToWorld(const Manifold& m, const PhysicsTransform& xfA, FixedNumber radiusA, const PhysicsTransform& xfB,
                      FixedNumber radiusB)
{
    return WorldForm<true>(m, xfA, radiusA, xfB, radiusB);
}

// Leaves Separations as WorldManifold initialises them, so only the normal, the points and their
// count are meaningful in the result.
WorldManifold ToWorldPoints(const Manifold& m, const PhysicsTransform& xfA, FixedNumber radiusA,
                            const PhysicsTransform& xfB, FixedNumber radiusB)
{
    return WorldForm<false>(m, xfA, radiusA, xfB, radiusB);
}

} // namespace Brenso::Physics::Detail
