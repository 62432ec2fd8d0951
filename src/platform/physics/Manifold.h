// Manifold: the contact points of two touching shapes in local coordinates (kept across steps
// for warm starting), and WorldManifold: the same in world coordinates.
#pragma once

#include <cstdint>

#include "platform/physics/PhysicsVector2.h"

namespace Brenso::Physics {

struct ManifoldPoint {
    PhysicsVector2 LocalPoint; // meaning depends on the manifold kind
    FixedNumber NormalImpulse;
    FixedNumber TangentImpulse;
    uint32_t Id = 0; // feature key matching points across steps
};

struct Manifold {
    enum class Kind { Circles, FaceA, FaceB };
    Kind Type = Kind::Circles;
    PhysicsVector2 LocalNormal; // FaceA: on shape A; FaceB: on shape B; Circles: unused
    PhysicsVector2 LocalPoint;  // Circles: centre of A; FaceA/FaceB: a point on the face
    ManifoldPoint Points[2];
    int PointCount = 0;
    // Faces of greatest separation the last collision found on each shape: where the next
    // search starts. They never change its result, only how soon it gets there.
    uint8_t SearchFaceA = 0, SearchFaceB = 0;
};

struct WorldManifold {
    PhysicsVector2 Normal; // unit, from fixture A toward fixture B unless turned toward a body
    PhysicsVector2 Points[2];
    FixedNumber Separations[2];
    int PointCount = 0;
};

} // namespace Brenso::Physics
