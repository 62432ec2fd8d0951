// PhysicsVector2: the physics engine's fixed-point 2D vector (fields X, Y). It is the shared
// FixedVector2, so values pass between the simulation and the engine without conversion.
#pragma once

#include "platform/fixed/FixedVector2.h"

namespace Brenso::Physics {

using PhysicsVector2 = FixedVector2;

// Mirror image of direction about a surface with unit normal: d - 2 (d . n) n.
constexpr PhysicsVector2 Reflect(PhysicsVector2 direction, PhysicsVector2 normal)
{
    return direction - normal * (FixedVector2::Dot(direction, normal) * 2);
}

} // namespace Brenso::Physics
