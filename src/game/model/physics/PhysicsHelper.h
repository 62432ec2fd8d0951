// PhysicsHelper: conversions between the engine's float vectors and the physics engine's
// fixed-point vectors. Float to fixed uses the exact single-precision conversion.
#pragma once

#include "platform/engine/Transform.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/fixed/FixedVector3.h"
#include "platform/physics/PhysicsVector2.h"

namespace Brenso::Game::Model {

class PhysicsHelper {
public:
    static Physics::PhysicsVector2 Vector3ToPhysicsVector2(Engine::Vector3 v)
    {
        return {FixedNumber::FromFloat(v.x), FixedNumber::FromFloat(v.y)};
    }
    static Physics::PhysicsVector2 Vector2ToPhysicsVector2(Engine::Vector2 v)
    {
        return {FixedNumber::FromFloat(v.x), FixedNumber::FromFloat(v.y)};
    }
    static Engine::Vector3 PhysicsVector2ToVector3(Physics::PhysicsVector2 v)
    {
        return {v.X.ToFloat(), v.Y.ToFloat(), 0.0f};
    }
    // For drawing the physics engine's debug data.
    static Engine::Vector3 PhysicsVector3ToVector3(FixedVector3 v)
    {
        return {v.X.ToFloat(), v.Y.ToFloat(), v.Z.ToFloat()};
    }
    // v turned about z by t's local z angle and moved by t's local position (single precision).
    static Engine::Vector3 LocalTranslatedVec3(Engine::Vector3 v, const Engine::Transform& t);
    // The same in fixed point.
    static Physics::PhysicsVector2 LocalTranslatedPhysicsVec2(Physics::PhysicsVector2 v, const Engine::Transform& t);
};

} // namespace Brenso::Game::Model
