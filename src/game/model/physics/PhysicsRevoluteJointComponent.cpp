/*
 * Builds a hinge between two bodies and lets its settings be changed before or after that. Each
 * setter stores the value in the component's field first and then passes it to the joint if there
 * is one, so a value set early is picked up by MakeJoint(). Angles are kept in degrees in the
 * fields and turned into radians on the way to the engine.
 */
#include "game/model/physics/PhysicsRevoluteJointComponent.h"

#include "game/model/physics/PhysicsHelper.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/physics/JointFactory.h"

namespace Brenso::Game::Model {

BRENSO_REGISTER_COMPONENT(PhysicsRevoluteJointComponent)

namespace {
// Does not wrap, so limits beyond a full turn survive: 90 gives about 1.571 and 450 about 7.854.
FixedNumber Radians(float degrees) { return FixedNumber::FromFloat(degrees) * FixedNumber::Deg2Rad; }
} // namespace

void PhysicsRevoluteJointComponent::Describe(Engine::FieldSet<PhysicsRevoluteJointComponent>& f)
{
    DescribeJoint(f);
    f.Field("LimitEnabled", &PhysicsRevoluteJointComponent::LimitEnabled)
        .Field("LowerLimit", &PhysicsRevoluteJointComponent::LowerLimit)
        .Field("UpperLimit", &PhysicsRevoluteJointComponent::UpperLimit)
        .Field("MotorEnabled", &PhysicsRevoluteJointComponent::MotorEnabled)
        .Field("MaxMotorTorque", &PhysicsRevoluteJointComponent::MaxMotorTorque)
        .Field("MotorSpeed", &PhysicsRevoluteJointComponent::MotorSpeed)
        .Field("LocalAnchorB", &PhysicsRevoluteJointComponent::LocalAnchorB)
        .Field("ReferenceAngle", &PhysicsRevoluteJointComponent::ReferenceAngle);
}

Physics::Joint* PhysicsRevoluteJointComponent::MakeJoint(Physics::World& world, Physics::Body& a, Physics::Body& b)
{
    // Only the anchor on B is supplied; none is given for A.
    auto made =
        Physics::JointFactory::CreateRevoluteJoint(world, &a, &b, PhysicsHelper::Vector2ToPhysicsVector2(LocalAnchorB));
    if (!made)
        return nullptr;
    joint = made.Value();
    joint->SetCollideConnected(CollideConnected);
    // Both limits are in place before the limit is switched on, and likewise the motor's torque
    // and speed before the motor.
    joint->SetLowerLimit(Radians(LowerLimit));
    joint->SetUpperLimit(Radians(UpperLimit));
    joint->EnableLimit(LimitEnabled);
    joint->SetMaxMotorTorque(FixedNumber::FromFloat(MaxMotorTorque));
    joint->SetMotorSpeed(FixedNumber::FromFloat(MotorSpeed));
    joint->EnableMotor(MotorEnabled);
    joint->SetReferenceAngle(Radians(ReferenceAngle));
    return joint;
}

void PhysicsRevoluteJointComponent::SetLimitEnabled(bool value)
{
    LimitEnabled = value;
    if (joint)
        joint->EnableLimit(value);
}
// The field keeps degrees, as MakeJoint() converts it again; storing radians here would convert
// twice on a later build.
void PhysicsRevoluteJointComponent::SetLowerLimit(float degrees)
{
    LowerLimit = degrees;
    if (joint)
        joint->SetLowerLimit(Radians(degrees));
}
void PhysicsRevoluteJointComponent::SetUpperLimit(float degrees)
{
    UpperLimit = degrees;
    if (joint)
        joint->SetUpperLimit(Radians(degrees));
}
void PhysicsRevoluteJointComponent::SetMotorEnabled(bool value)
{
    MotorEnabled = value;
    if (joint)
        joint->EnableMotor(value);
}
void PhysicsRevoluteJointComponent::SetMaxMotorTorque(float value)
{
    MaxMotorTorque = value;
    if (joint)
        joint->SetMaxMotorTorque(FixedNumber::FromFloat(value));
}
// Unlike the limits, the speed goes to the joint without a degree conversion, the same as in
// MakeJoint().
void PhysicsRevoluteJointComponent::SetMotorSpeed(float value)
{
    MotorSpeed = value;
    if (joint)
        joint->SetMotorSpeed(FixedNumber::FromFloat(value));
}
// Moves the anchor on B alone; no other joint setting is recomputed here.
void PhysicsRevoluteJointComponent::SetLocalAnchorB(Engine::Vector2 value)
{
    LocalAnchorB = value;
    if (joint)
        joint->SetLocalAnchorB(PhysicsHelper::Vector2ToPhysicsVector2(value));
}
void PhysicsRevoluteJointComponent::SetCollideConnected(bool value)
{
    CollideConnected = value;
    if (joint)
        joint->SetCollideConnected(value);
}

} // namespace Brenso::Game::Model
