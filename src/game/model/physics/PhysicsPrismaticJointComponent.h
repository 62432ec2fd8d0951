// PhysicsPrismaticJointComponent: a slider of body B along an axis through body A, with limits
// and a motor. Without useWorldAxis the axis is the line from A to B when the joint is built.
#pragma once

#include "game/model/physics/PhysicsJointComponent.h"
#include "platform/engine/Vector2.h"
#include "platform/physics/PrismaticJoint.h"

namespace Brenso::Game::Model {

class PhysicsPrismaticJointComponent : public TypedJointComponent<Physics::PrismaticJoint> {
public:
    float Frequency = 60.0f; // kept for the designer, not passed to the engine
    bool useWorldAxis = false;
    Engine::Vector2 worldAxis;
    Engine::Ref<Engine::GameObject> localPointB;
    bool enableLimit = false;
    float lowerLimit = 0.0f, upperLimit = 0.0f;
    bool enableMotor = false;
    float motorSpeed = 0.0f;
    float maxMotorForce = 0.0f;

    static void Describe(Engine::FieldSet<PhysicsPrismaticJointComponent>& f);
    // Only with a built joint: stores the speed and hands it to the engine.
    void SetMotorSpeed(float value);

protected:
    Physics::Joint* MakeJoint(Physics::World& world, Physics::Body& a, Physics::Body& b) override;
};

} // namespace Brenso::Game::Model
