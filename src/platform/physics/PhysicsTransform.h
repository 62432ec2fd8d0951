// PhysicsTransform: a body's pose (translation and rotation) mapping local points to world.
#pragma once

#include "platform/physics/Rotation.h"

namespace Brenso::Physics {

struct PhysicsTransform {
    PhysicsVector2 P;
    Rotation Q;

    constexpr PhysicsTransform() = default;
    constexpr PhysicsTransform(PhysicsVector2 p, Rotation q) : P(p), Q(q) {}

    constexpr PhysicsVector2 Apply(PhysicsVector2 v) const { return Q.Apply(v) + P; }
    constexpr PhysicsVector2 ApplyInverse(PhysicsVector2 v) const { return Q.ApplyInverse(v - P); }
    // inverse(this) * other: other's pose seen from this frame.
    constexpr PhysicsTransform InverseThen(const PhysicsTransform& b) const
    {
        return {Q.ApplyInverse(b.P - P), Q.InverseThen(b.Q)};
    }
};

} // namespace Brenso::Physics
