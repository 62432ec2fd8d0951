// ConvexPartition: outline clean-up shared by both methods; ear clipping refined by Delaunay
// edge flips and merged into convex parts; Bayazit's reflex-corner decomposition.
#include "platform/physics/ConvexPartition.h"

#include <algorithm>
#include <map>
#include <utility>

#include "platform/physics/PhysicsConstants.h"
#include "platform/physics/PolygonShape.h"

namespace Brenso::Physics {
namespace {

using V = PhysicsVector2;
using F = FixedNumber;
using Polygon = ConvexPartition::Polygon;
using Parts = Result<std::vector<Polygon>>;

// Cuts an outline into convex polygons in two ways. Both entry points first run Clean, whose
// counter-clockwise result the signed tests depend on, and pass their parts through Accepted at
// the end. One route clips ears, flips inner edges and merges triangles, working on corner
// indices; the other cuts recursively at reflex corners and gathers parts in a work object. A
// failed step comes back as a failed Result without parts. Area2 is the shared test: twice the
// signed area, positive when a, b, c turn left, so (0,0), (1,0), (0,1) gives 1.
F Area2(V a, V b, V c) { return V::Cross(b - a, c - a); }

bool ProperlyCross(V a, V b, V c, V d)
{
    // Each segment must have the other's ends strictly on opposite sides. A zero counts as no
    // crossing, so segments that only touch or lie along each other return false.
    const F d1 = Area2(c, d, a), d2 = Area2(c, d, b), d3 = Area2(a, b, c), d4 = Area2(a, b, d);
    return ((d1 > F::Zero && d2 < F::Zero) || (d1 < F::Zero && d2 > F::Zero)) &&
           ((d3 > F::Zero && d4 < F::Zero) || (d3 < F::Zero && d4 > F::Zero));
}

// Drops repeated and collinear corners, makes the winding counter-clockwise and refuses
// outlines without area or with crossing edges.
Result<Polygon> Clean(std::span<const V> input)
{
    Polygon points;
    for (V p : input)
        if (points.empty() || points.back() != p)
            points.push_back(p);
    // The loop above compares neighbours in input order only, so a closing corner equal to the
    // first is dropped here.
    while (points.size() > 1 && points.front() == points.back())
        points.pop_back();
    bool removed = true;
    // Removing one corner can make its neighbours collinear or equal, so the scan starts over
    // after each removal. A spike a, b, a first loses b, then one of the two equal corners, which
    // also has zero area.
    while (removed && points.size() >= 3) {
        removed = false;
        for (size_t i = 0; i < points.size() && points.size() >= 3; ++i) {
            const size_t n = points.size();
            const V prev = points[(i + n - 1) % n], next = points[(i + 1) % n];
            if (Area2(prev, points[i], next) == F::Zero) {
                points.erase(points.begin() + static_cast<long>(i));
                removed = true;
                break;
            }
        }
    }
    if (points.size() < 3)
        return Result<Polygon>::Failure("polygon has fewer than three corners");
    // Shoelace sum, twice the signed area. Only its sign and whether it is zero matter, so it is
    // not halved.
    F area;
    for (size_t i = 0; i < points.size(); ++i)
        area += V::Cross(points[i], points[(i + 1) % points.size()]);
    if (area == F::Zero)
        return Result<Polygon>::Failure("polygon has no area");
    // Negative means clockwise. The ear, circle and reflex tests all read a left turn as convex,
    // so the order is reversed here once.
    if (area < F::Zero)
        std::reverse(points.begin(), points.end());
    const size_t n = points.size();
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 2; j < n; ++j) {
            // The first and last edges meet at corner 0, so they are neighbours just like i and i
            // + 1, which j skips by starting at i + 2.
            if (i == 0 && j == n - 1)
                continue;
            if (ProperlyCross(points[i], points[(i + 1) % n], points[j], points[(j + 1) % n]))
                return Result<Polygon>::Failure("polygon outline crosses itself");
        }
    return points;
}

// Keeps the parts PolygonShape accepts; slivers of no area are dropped.
std::vector<Polygon> Accepted(std::vector<Polygon> parts)
{
    std::vector<Polygon> out;
    for (Polygon& part : parts)
        if (PolygonShape::Create(part))
            out.push_back(std::move(part));
    return out;
}

// Splits a convex polygon with too many corners into a fan of allowed ones.
void AddConvex(const Polygon& convex, std::vector<Polygon>& out)
{
    if (convex.size() <= static_cast<size_t>(MaxPolygonVertices)) {
        out.push_back(convex);
        return;
    }
    size_t start = 0;
    while (start + 2 < convex.size()) {
        Polygon piece{convex[0]};
        const size_t end = std::min(convex.size() - 1, start + MaxPolygonVertices - 1);
        for (size_t i = std::max<size_t>(start, 1); i <= end; ++i)
            piece.push_back(convex[i]);
        if (piece.size() >= 3)
            out.push_back(piece);
        start = end;
    }
}

// ---------------------------------------------------------------- triangulation

bool PointInTriangle(V p, V a, V b, V c)
{
    // Needs a, b, c counter-clockwise. Points on an edge count as inside, so a corner lying on the
    // cut line blocks an ear.
    return Area2(a, b, p) >= F::Zero && Area2(b, c, p) >= F::Zero && Area2(c, a, p) >= F::Zero;
}

// Indices into the cleaned outline, counter-clockwise. Keeping indices rather than positions lets
// later steps recognise outline edges and shared diagonals exactly.
struct Triangle {
    int v[3];
};

// Repeatedly cuts off a convex corner whose triangle holds no other remaining corner, until three
// are left. Returns false when a full round finds no such corner. An outline of n corners gives at
// most n - 2 triangles.
bool EarClip(const Polygon& points, std::vector<Triangle>& triangles)
{
    std::vector<int> ring(points.size());
    for (size_t i = 0; i < ring.size(); ++i)
        ring[i] = static_cast<int>(i);
    size_t cursor = 0; // the search resumes where the last ear was cut
    while (ring.size() > 3) {
        const size_t n = ring.size();
        bool clipped = false;
        for (size_t step = 0; step < n; ++step) {
            const size_t i = (cursor + step) % n;
            const int a = ring[(i + n - 1) % n], b = ring[i], c = ring[(i + 1) % n];
            // A reflex or flat corner cannot be an ear; flat ones can appear as corners are cut,
            // even though Clean removed those of the outline.
            if (Area2(points[a], points[b], points[c]) <= F::Zero)
                continue;
            bool empty = true;
            for (int k : ring) {
                if (k == a || k == b || k == c)
                    continue;
                // Corners that are not neighbours may share a position when the outline touches
                // itself. Such a twin lies on the triangle's corner and would block the ear for no
                // reason.
                if (points[k] == points[a] || points[k] == points[b] || points[k] == points[c])
                    continue;
                if (PointInTriangle(points[k], points[a], points[b], points[c])) {
                    empty = false;
                    break;
                }
            }
            if (!empty)
                continue;
            triangles.push_back({{a, b, c}});
            ring.erase(ring.begin() + static_cast<long>(i));
            // Steps back to the corner before the cut one, since its angle has just changed and it
            // may now be an ear.
            cursor = i == 0 ? 0 : i - 1;
            clipped = true;
            break;
        }
        if (!clipped)
            return false;
    }
    // A flat remainder covers no area, so it adds no triangle but still counts as success.
    if (Area2(points[ring[0]], points[ring[1]], points[ring[2]]) > F::Zero)
        triangles.push_back({{ring[0], ring[1], ring[2]}});
    return true;
}

// d strictly inside the circle through the counter-clockwise a, b, c.
bool InCircle(V a, V b, V c, V d)
{
    const V ad = a - d, bd = b - d, cd = c - d;
    const F a2 = ad.LengthSquared(), b2 = bd.LengthSquared(), c2 = cd.LengthSquared();
    // Sign of the in-circle determinant after moving d to the origin. For a (1,0), b (0,1), c
    // (-1,0) and d at the centre it is 2, so d is inside. With d on the circle it is zero, and no
    // flip follows; otherwise the two diagonals of a square could keep replacing each other.
    const F det = ad.X * (bd.Y * c2 - b2 * cd.Y) - ad.Y * (bd.X * c2 - b2 * cd.X) + a2 * (bd.X * cd.Y - bd.Y * cd.X);
    return det > F::Epsilon * F::Epsilon;
}

// Lawson flips of every interior edge whose opposite corner breaks the empty-circle rule.
// Outline edges are never flipped, which keeps the triangulation constrained.
void MakeDelaunay(const Polygon& points, std::vector<Triangle>& triangles)
{
    const int n = static_cast<int>(points.size());
    // Corners next to each other in the outline, in either direction and across the wrap from n -
    // 1 to 0, form an outline edge.
    auto isOutline = [n](int a, int b) { return (a + 1) % n == b || (b + 1) % n == a; };
    std::map<std::pair<int, int>, std::pair<int, int>> edges; // edge -> (triangle, corner opposite)
    std::vector<char> touched(triangles.size());
    // Each pass flips every bad edge whose two triangles were not changed earlier in the pass.
    for (int pass = 0; pass < 4 * n; ++pass) {
        edges.clear();
        std::fill(touched.begin(), touched.end(), 0);
        bool flipped = false;
        for (int t = 0; t < static_cast<int>(triangles.size()); ++t) {
            for (int e = 0; e < 3 && !touched[t]; ++e) {
                const int a = triangles[t].v[e], b = triangles[t].v[(e + 1) % 3],
                          opposite = triangles[t].v[(e + 2) % 3];
                if (isOutline(a, b))
                    continue;
                // Both triangles are counter-clockwise, so they walk their shared edge in opposite
                // directions. The first one records (a, b) and the second finds it by looking up
                // the reverse.
                const auto found = edges.find({b, a});
                if (found == edges.end()) {
                    edges[{a, b}] = {t, opposite};
                    continue;
                }
                const int other = found->second.first, otherOpposite = found->second.second;
                // The map entry describes the other triangle as it was before its flip, so it is
                // stale; the next pass rebuilds the map.
                if (touched[other])
                    continue;
                if (!InCircle(points[a], points[b], points[opposite], points[otherOpposite]))
                    continue;
                // Flip a-b to opposite-otherOpposite when the quad stays convex.
                const Triangle t1{{opposite, a, otherOpposite}}, t2{{otherOpposite, b, opposite}};
                // In a quad that is not convex the other diagonal would run outside it, and one
                // new triangle would turn clockwise or flat.
                if (Area2(points[t1.v[0]], points[t1.v[1]], points[t1.v[2]]) <= F::Zero ||
                    Area2(points[t2.v[0]], points[t2.v[1]], points[t2.v[2]]) <= F::Zero)
                    continue;
                triangles[t] = t1;
                triangles[other] = t2;
                touched[t] = touched[other] = 1;
                flipped = true;
            }
        }
        if (!flipped)
            return;
    }
}

// Checks each turn and lets straight corners through. It looks at turns only, not at crossing
// edges.
bool IsConvex(const Polygon& p)
{
    const size_t n = p.size();
    for (size_t i = 0; i < n; ++i)
        if (Area2(p[i], p[(i + 1) % n], p[(i + 2) % n]) < F::Zero)
            return false;
    return true;
}

// Removes diagonals while the union of the two sides stays convex and small enough.
std::vector<Polygon> MergeConvex(const Polygon& points, const std::vector<Triangle>& triangles)
{
    std::vector<std::vector<int>> parts;
    // The parts keep the triangles' counter-clockwise order, which the search for a reversed
    // shared edge below relies on.
    for (const Triangle& t : triangles)
        parts.push_back({t.v[0], t.v[1], t.v[2]});
    bool merged = true;
    while (merged) {
        merged = false;
        for (size_t i = 0; i < parts.size() && !merged; ++i)
            for (size_t j = i + 1; j < parts.size() && !merged; ++j) {
                const std::vector<int>& p = parts[i];
                const std::vector<int>& q = parts[j];
                // The two ends of the shared edge occur in both parts but once in the union: two
                // triangles give 3 + 3 - 2 = 4 corners.
                if (p.size() + q.size() - 2 > static_cast<size_t>(MaxPolygonVertices))
                    continue;
                for (size_t a = 0; a < p.size() && !merged; ++a) {
                    const int u = p[a], v = p[(a + 1) % p.size()];
                    for (size_t b = 0; b < q.size(); ++b) {
                        if (q[b] != v || q[(b + 1) % q.size()] != u)
                            continue;
                        // p: ... u v ...   q: ... v u ...  -> p up to u, then q after u around to v.
                        std::vector<int> combined;
                        // For p = 0 1 2 and q = 0 2 3 the shared edge is u = 2, v = 0. This loop
                        // gives 0 1 2, and the next starts at 2 to skip v and u in q, adding 3.
                        for (size_t k = 0; k < p.size(); ++k)
                            combined.push_back(p[(a + 1 + k) % p.size()]); // v ... u
                        for (size_t k = 2; k < q.size(); ++k)
                            combined.push_back(q[(b + k) % q.size()]);
                        Polygon geometry;
                        for (int index : combined)
                            geometry.push_back(points[index]);
                        if (!IsConvex(geometry))
                            break;
                        // combined is a separate list because p and q refer into parts. As j is
                        // above i, the erase leaves parts[i] in place, and merged then ends all
                        // the loops so the search restarts on the new list.
                        parts[i] = combined;
                        parts.erase(parts.begin() + static_cast<long>(j));
                        merged = true;
                        break;
                    }
                }
            }
    }
    std::vector<Polygon> out;
    for (const std::vector<int>& part : parts) {
        Polygon geometry;
        for (int index : part)
            geometry.push_back(points[index]);
        out.push_back(geometry);
    }
    return out;
}

// ---------------------------------------------------------------- Bayazit

struct Bayazit {
    std::vector<Polygon> out;
    // Counts calls to Decompose over the whole run, not nesting: it is never lowered, so one
    // object serves one outline.
    int depth = 0;

    // Treats the corners as a ring, for negative indices too: with five corners, -1 gives corner 4
    // and 5 gives corner 0.
    static V At(const Polygon& p, long i)
    {
        const long n = static_cast<long>(p.size());
        return p[static_cast<size_t>(((i % n) + n) % n)];
    }
    static bool Left(V a, V b, V c) { return Area2(a, b, c) > F::Zero; }
    static bool LeftOn(V a, V b, V c) { return Area2(a, b, c) >= F::Zero; }
    static bool Right(V a, V b, V c) { return Area2(a, b, c) < F::Zero; }
    static bool RightOn(V a, V b, V c) { return Area2(a, b, c) <= F::Zero; }
    static bool Reflex(const Polygon& p, long i) { return Right(At(p, i - 1), At(p, i), At(p, i + 1)); }

    static V LineIntersection(V p1, V p2, V q1, V q2)
    {
        const F a1 = p2.Y - p1.Y, b1 = p1.X - p2.X, c1 = a1 * p1.X + b1 * p1.Y;
        const F a2 = q2.Y - q1.Y, b2 = q1.X - q2.X, c2 = a2 * q1.X + b2 * q1.Y;
        const F det = a1 * b2 - a2 * b1;
        // Parallel lines return p2. Decompose passes corner i there, and its side test then gives
        // zero and rejects the hit, so no separate flag is needed.
        if (det == F::Zero)
            return p2;
        return {(b2 * c1 - b1 * c2) / det, (a1 * c2 - a2 * c1) / det};
    }

    // Tells whether i and j can be joined by a cut. The direction must lie inside the corner's
    // opening at both ends, then the segment must not cross an edge. A reflex corner is blocked
    // only in the wedge behind both its edges, so the two tests are joined by "and"; a convex one
    // is blocked by either.
    static bool CanSee(const Polygon& p, long i, long j)
    {
        if (Reflex(p, i)) {
            if (LeftOn(At(p, i), At(p, i - 1), At(p, j)) && RightOn(At(p, i), At(p, i + 1), At(p, j)))
                return false;
        } else if (RightOn(At(p, i), At(p, i + 1), At(p, j)) || LeftOn(At(p, i), At(p, i - 1), At(p, j))) {
            return false;
        }
        if (Reflex(p, j)) {
            if (LeftOn(At(p, j), At(p, j - 1), At(p, i)) && RightOn(At(p, j), At(p, j + 1), At(p, i)))
                return false;
        } else if (RightOn(At(p, j), At(p, j + 1), At(p, i)) || LeftOn(At(p, j), At(p, j - 1), At(p, i))) {
            return false;
        }
        const long n = static_cast<long>(p.size());
        for (long k = 0; k < n; ++k) {
            const long k1 = (k + 1) % n;
            // Edges that end at i or j meet the segment there by nature. The modulo is needed
            // because Decompose may pass a j of n or more.
            if (k == i % n || k1 == i % n || k == j % n || k1 == j % n)
                continue;
            if (ProperlyCross(At(p, i), At(p, j), At(p, k), At(p, k1)))
                return false;
        }
        return true;
    }

    // Takes the corners from one index to the other, both included, going forward round the ring.
    // With six corners, 4 to 1 gives 4, 5, 0, 1. Both halves of a cut therefore hold its two ends.
    static Polygon Copy(const Polygon& p, long from, long to)
    {
        const long n = static_cast<long>(p.size());
        while (to < from)
            to += n;
        Polygon piece;
        for (long k = from; k <= to; ++k)
            piece.push_back(At(p, k));
        return piece;
    }

    // Splits p at its first reflex corner and handles the rest by recursion, returning false once
    // the call budget is spent or a cut makes no usable halves. Parts already in out stay there on
    // failure, and the caller discards them.
    bool Decompose(const Polygon& p)
    {
        if (++depth > 512)
            return false;
        const long n = static_cast<long>(p.size());
        for (long i = 0; i < n; ++i) {
            if (!Reflex(p, i))
                continue;
            F lowerDist = F::MaxValue, upperDist = F::MaxValue;
            V lowerInt, upperInt;
            long lowerIndex = 0, upperIndex = 0;
            for (long j = 0; j < n; ++j) {
                // Extends the edge arriving at corner i beyond it and looks for the edge from j -
                // 1 to j that passes from the right of that line to its left. The nearest such hit
                // gives lowerIndex.
                if (Left(At(p, i - 1), At(p, i), At(p, j)) && RightOn(At(p, i - 1), At(p, i), At(p, j - 1))) {
                    const V q = LineIntersection(At(p, i - 1), At(p, i), At(p, j), At(p, j - 1));
                    // The line also runs backwards from corner i; this side test keeps only hits
                    // ahead of it.
                    if (Right(At(p, i + 1), At(p, i), q)) {
                        const F d = V::DistanceSquared(At(p, i), q);
                        if (d < lowerDist) {
                            lowerDist = d;
                            lowerInt = q;
                            lowerIndex = j;
                        }
                    }
                }
                // The same search for the edge leaving corner i, extended backwards through it.
                // Here the hit edge runs from j to j + 1, and its start becomes upperIndex.
                if (Left(At(p, i + 1), At(p, i), At(p, j + 1)) && RightOn(At(p, i + 1), At(p, i), At(p, j))) {
                    const V q = LineIntersection(At(p, i + 1), At(p, i), At(p, j), At(p, j + 1));
                    if (Left(At(p, i - 1), At(p, i), q)) {
                        const F d = V::DistanceSquared(At(p, i), q);
                        if (d < upperDist) {
                            upperDist = d;
                            upperInt = q;
                            upperIndex = j;
                        }
                    }
                }
            }
            Polygon lower, upper;
            // Equality means both extended edges hit the same outline edge. Its midpoint between
            // the hits then becomes a corner of both halves.
            if (lowerIndex == (upperIndex + 1) % n) {
                // No corner between the two hits: cut to a new point between them.
                const V steiner = (lowerInt + upperInt) * F::Half;
                lower = Copy(p, i, upperIndex);
                lower.push_back(steiner);
                upper.push_back(steiner);
                const Polygon rest = Copy(p, lowerIndex, i);
                upper.insert(upper.end(), rest.begin(), rest.end());
            } else {
                long low = lowerIndex, high = upperIndex;
                // The range of candidate corners may pass the end of the list; At and CanSee wrap
                // the larger indices back.
                if (low > high)
                    high += n;
                long best = low;
                F bestScore = F::Zero;
                for (long j = low; j <= high; ++j) {
                    if (!CanSee(p, i, j))
                        continue;
                    // The distance part stays below 1 for any corner apart from i, so the kind of
                    // corner decides first and nearness only ranks corners of the same kind.
                    F score = F::One / (V::DistanceSquared(At(p, i), At(p, j)) + F::One);
                    if (Reflex(p, j)) {
                        // Three when i lies between the extensions of both edges at j, so that
                        // this one cut also ends the reflex angle there; two for another reflex
                        // corner, one for a convex one. In an L with corners (0,0), (2,0), (2,1),
                        // (1,1), (1,2), (0,2), corner (1,1) picks (0,0) with 1/3 + 1, giving two
                        // quads.
                        score += (RightOn(At(p, j - 1), At(p, j), At(p, i)) && LeftOn(At(p, j + 1), At(p, j), At(p, i)))
                                     ? F::FromInt(3)
                                     : F::Two;
                    } else {
                        score += F::One;
                    }
                    if (score > bestScore) {
                        best = j;
                        bestScore = score;
                    }
                }
                lower = Copy(p, i, best);
                upper = Copy(p, best, i);
            }
            // A half needs three corners and may not have more than p. It may have as many, since
            // a cut can add a point, so the call budget is what ends such chains.
            if (lower.size() < 3 || upper.size() < 3 || lower.size() >= p.size() + 1 || upper.size() >= p.size() + 1)
                return false;
            // The smaller half goes first, so its parts also come first in out; if it fails, the
            // other is not tried.
            const bool firstOk = lower.size() < upper.size() ? Decompose(lower) && Decompose(upper)
                                                             : Decompose(upper) && Decompose(lower);
            return firstOk;
        }
        // Reached only when no corner was reflex, so p is convex here.
        AddConvex(p, out);
        return true;
    }
};

} // namespace

// Order matters: ear clipping needs the cleaned winding, flipping needs a full set of triangles,
// and merging comes last because it gives up the triangle form that flipping works on.
Parts ConvexPartition::ConstrainedDelaunay(std::span<const PhysicsVector2> polygon)
{
    const Result<Polygon> clean = Clean(polygon);
    if (!clean)
        return Parts::Failure(clean.Error());
    const Polygon& points = clean.Value();
    std::vector<Triangle> triangles;
    if (!EarClip(points, triangles))
        return Parts::Failure("polygon could not be triangulated");
    MakeDelaunay(points, triangles);
    return Accepted(MergeConvex(points, triangles));
}

Parts ConvexPartition::Bayazit(std::span<const PhysicsVector2> polygon)
{
    const Result<Polygon> clean = Clean(polygon);
    if (!clean)
        return Parts::Failure(clean.Error());
    // The struct keyword is needed: inside this method the plain name Bayazit would find the
    // method itself, not the type.
    struct Bayazit work;
    if (!work.Decompose(clean.Value()))
        return Parts::Failure("polygon could not be decomposed");
    return Accepted(std::move(work.out));
}

} // namespace Brenso::Physics
