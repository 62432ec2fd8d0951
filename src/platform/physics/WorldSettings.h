// WorldSettings: the configuration values of a world (gravity, solver iterations, sleep policy).
#pragma once

#include "platform/physics/PhysicsVector2.h"

namespace Brenso::Physics {

struct WorldSettings {
    PhysicsVector2 Gravity{FixedNumber::Zero, FixedNumber::FromInt(-10)};
    int VelocityIterations = 8;
    int PositionIterations = 3;
    bool AllowSleep = true;
    bool WarmStarting = true;
    // Continuous collision of fast dynamic bodies against static ones (bullets: against all).
    bool Continuous = true;
};

} // namespace Brenso::Physics
