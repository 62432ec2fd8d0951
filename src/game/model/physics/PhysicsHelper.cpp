/*
 * Rotates a vector by going through polar form: its angle plus the transform's local z angle, its
 * length unchanged, then the local position added.
 */
#include "game/model/physics/PhysicsHelper.h"

#include <cmath>

namespace Brenso::Game::Model {

// For v = (1, 0), a z angle of 90 and a position of (2, 3), the result is (2, 4).
Engine::Vector3 PhysicsHelper::LocalTranslatedVec3(Engine::Vector3 v, const Engine::Transform& t)
{
    const float angle = std::atan2(v.y, v.x) + t.LocalEulerAngles().z * 0.017453292f;
    const float length = std::sqrt(v.x * v.x + v.y * v.y);
    const Engine::Vector3 p = t.LocalPosition();
    return {std::cos(angle) * length + p.x, std::sin(angle) * length + p.y, p.z};
}

// Floats are converted before the trigonometry, so the math itself runs in fixed point.
Physics::PhysicsVector2 PhysicsHelper::LocalTranslatedPhysicsVec2(Physics::PhysicsVector2 v, const Engine::Transform& t)
{
    const FixedNumber angle =
        FixedNumber::Atan2(v.Y, v.X) + FixedNumber::FromFloat(t.LocalEulerAngles().z) * FixedNumber::Deg2Rad;
    const FixedNumber length = v.Length();
    const Engine::Vector3 p = t.LocalPosition();
    return {FixedNumber::Cos(angle) * length + FixedNumber::FromFloat(p.x),
            FixedNumber::Sin(angle) * length + FixedNumber::FromFloat(p.y)};
}

} // namespace Brenso::Game::Model
