// BodyType and BodyDef: how a new body starts. Types keep the values the level data uses.
#pragma once

#include "platform/physics/PhysicsVector2.h"
#include "platform/physics/UserData.h"

namespace Brenso::Physics {

enum class BodyType { Static = 0, Kinematic = 1, Dynamic = 2 };

struct BodyDef {
    BodyType Type = BodyType::Static;
    PhysicsVector2 Position;
    FixedNumber Angle; // radians
    PhysicsVector2 LinearVelocity;
    FixedNumber AngularVelocity;
    FixedNumber LinearDamping;
    FixedNumber AngularDamping;
    FixedNumber GravityScale = FixedNumber::One;
    bool AllowSleep = true;
    bool Awake = true;
    bool FixedRotation = false;
    bool Bullet = false;
    UserData Data;
};

} // namespace Brenso::Physics
