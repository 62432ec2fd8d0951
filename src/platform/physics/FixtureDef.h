// FixtureDef: what a new fixture is made of. The shape is copied into the fixture.
#pragma once

#include <string>

#include "platform/physics/Filter.h"
#include "platform/physics/Shape.h"
#include "platform/physics/UserData.h"

namespace Brenso::Physics {

struct FixtureDef {
    const Shape* shape = nullptr;
    FixedNumber Density = FixedNumber::One;
    FixedNumber Friction = FixedNumber::FromRaw(858993459); // 0.2
    FixedNumber Restitution;
    bool IsSensor = false;
    Filter CollisionFilter;
    std::string UserTag;
    UserData Data;
};

} // namespace Brenso::Physics
