/*
 * Builds a slider joint from an axis and an anchor on body B, then applies the limits and the
 * motor. The axis is either the designer's or worked out from where the bodies stand when the base
 * calls MakeJoint(), so the bodies must already be in their starting places.
 */
#include "game/model/physics/PhysicsPrismaticJointComponent.h"

#include "game/model/physics/PhysicsHelper.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/JointFactory.h"

namespace Brenso::Game::Model {

BRENSO_REGISTER_COMPONENT(PhysicsPrismaticJointComponent)

void PhysicsPrismaticJointComponent::Describe(Engine::FieldSet<PhysicsPrismaticJointComponent>& f)
{
    DescribeJoint(f);
    f.Field("Frequency", &PhysicsPrismaticJointComponent::Frequency)
        .Field("useWorldAxis", &PhysicsPrismaticJointComponent::useWorldAxis)
        .Field("worldAxis", &PhysicsPrismaticJointComponent::worldAxis)
        .Field("localPointB", &PhysicsPrismaticJointComponent::localPointB)
        .Field("enableLimit", &PhysicsPrismaticJointComponent::enableLimit)
        .Field("lowerLimit", &PhysicsPrismaticJointComponent::lowerLimit)
        .Field("upperLimit", &PhysicsPrismaticJointComponent::upperLimit)
        .Field("enableMotor", &PhysicsPrismaticJointComponent::enableMotor)
        .Field("motorSpeed", &PhysicsPrismaticJointComponent::motorSpeed)
        .Field("maxMotorForce", &PhysicsPrismaticJointComponent::maxMotorForce);
}

Physics::Joint* PhysicsPrismaticJointComponent::MakeJoint(Physics::World& world, Physics::Body& a, Physics::Body& b)
{
    Physics::PhysicsVector2 axis;
    if (useWorldAxis) {
        // Passed on as entered, without being scaled to length one here.
        axis = PhysicsHelper::Vector2ToPhysicsVector2(worldAxis);
    } else {
        // Going through the angle gives an axis of length one without dividing by the distance.
        // With A at (0, 0) and B at (3, 4) the angle is about 0.927 rad and the axis about (0.6,
        // 0.8).
        const Physics::PhysicsVector2 d = b.Position() - a.Position();
        const FixedNumber angle = FixedNumber::Atan2(d.Y, d.X);
        axis = {FixedNumber::Cos(angle), FixedNumber::Sin(angle)};
    }
    // Without a marker object the anchor stays the default vector; otherwise the marker's world
    // position is converted into B's frame.
    Physics::PhysicsVector2 anchor;
    if (Engine::GameObject* point = localPointB.Get())
        anchor = b.LocalPoint(PhysicsHelper::Vector3ToPhysicsVector2(point->GetTransform().Position()));
    auto made = Physics::JointFactory::CreatePrismaticJoint(world, &a, &b, anchor, axis);
    if (!made)
        return nullptr;
    joint = made.Value();
    joint->SetCollideConnected(CollideConnected);
    joint->EnableLimit(enableLimit);
    joint->EnableMotor(enableMotor);
    joint->SetLimits(FixedNumber::FromFloat(lowerLimit), FixedNumber::FromFloat(upperLimit));
    joint->SetMaxMotorForce(FixedNumber::FromFloat(maxMotorForce));
    joint->SetMotorSpeed(FixedNumber::FromFloat(motorSpeed));
    return joint;
}

// A call before the joint is built is dropped entirely: motorSpeed keeps its old value, and
// MakeJoint() will use that one.
void PhysicsPrismaticJointComponent::SetMotorSpeed(float value)
{
    if (!joint)
        return;
    motorSpeed = value;
    joint->SetMotorSpeed(FixedNumber::FromFloat(value));
}

} // namespace Brenso::Game::Model
