// PhysicsRevoluteJointComponent: a hinge between body A and body B at an anchor in B's frame,
// with limits and reference angle in degrees and a motor.
#pragma once

#include "game/model/physics/PhysicsJointComponent.h"
#include "platform/engine/Vector2.h"
#include "platform/physics/RevoluteJoint.h"

namespace Brenso::Game::Model {

class PhysicsRevoluteJointComponent : public TypedJointComponent<Physics::RevoluteJoint> {
public:
    bool LimitEnabled = false;
    float LowerLimit = -90.0f;
    float UpperLimit = 90.0f;
    bool MotorEnabled = false;
    float MaxMotorTorque = 400.0f;
    float MotorSpeed = 0.0f;
    Engine::Vector2 LocalAnchorB;
    float ReferenceAngle = 0.0f;

    static void Describe(Engine::FieldSet<PhysicsRevoluteJointComponent>& f);

    void SetLimitEnabled(bool value);
    void SetLowerLimit(float degrees);
    void SetUpperLimit(float degrees);
    void SetMotorEnabled(bool value);
    void SetMaxMotorTorque(float value);
    void SetMotorSpeed(float value);
    void SetLocalAnchorB(Engine::Vector2 value);
    void SetCollideConnected(bool value);

protected:
    Physics::Joint* MakeJoint(Physics::World& world, Physics::Body& a, Physics::Body& b) override;
};

} // namespace Brenso::Game::Model
