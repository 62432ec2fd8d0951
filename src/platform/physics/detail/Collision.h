// Narrow phase: contact manifolds between pairs of shapes, and their world-space form.
#pragma once

#include "platform/physics/Manifold.h"
#include "platform/physics/PhysicsTransform.h"
#include "platform/physics/Shape.h"

namespace Brenso::Physics::Detail {

// A convex outline with skin: a polygon, or an edge as a two-corner outline.
struct ConvexOutline {
    const PhysicsVector2* Vertices;
    const PhysicsVector2* Normals;
    int Count;
    FixedNumber Radius;
};

// Fills manifold for shapes a and b (PointCount 0: not touching). Any pair of kinds; two
// edges never touch.
void Collide(Manifold& manifold, const Shape& a, const PhysicsTransform& xfA, const Shape& b,
             const PhysicsTransform& xfB);

// The manifold's unit normal from A to B in world coordinates (zero without points): what
// ToWorld gives as its normal, without the points.
PhysicsVector2 WorldNormal(const Manifold& manifold, const PhysicsTransform& xfA, const PhysicsTransform& xfB);
WorldManifold ToWorld(const Manifold& manifold, const PhysicsTransform& xfA, FixedNumber radiusA,
                      const PhysicsTransform& xfB, FixedNumber radiusB);
// ToWorld's normal and points, the separations left at zero: what the solver needs.
WorldManifold ToWorldPoints(const Manifold& manifold, const PhysicsTransform& xfA, FixedNumber radiusA,
                            const PhysicsTransform& xfB, FixedNumber radiusB);

} // namespace Brenso::Physics::Detail
