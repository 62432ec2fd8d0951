/*
 * Welds two bodies at an anchor stored in body B's frame. MakeJoint builds the joint from the
 * stored anchor, and the setters change the stored value first and then the live joint if there is
 * one.
 */
#include "game/model/physics/PhysicsWeldJointComponent.h"

#include "game/model/physics/PhysicsHelper.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/physics/JointFactory.h"

namespace Brenso::Game::Model {

BRENSO_REGISTER_COMPONENT(PhysicsWeldJointComponent)

void PhysicsWeldJointComponent::Describe(Engine::FieldSet<PhysicsWeldJointComponent>& f)
{
    DescribeJoint(f);
    f.Field("LocalAnchorB", &PhysicsWeldJointComponent::LocalAnchorB);
}

Physics::Joint* PhysicsWeldJointComponent::MakeJoint(Physics::World& world, Physics::Body& a, Physics::Body& b)
{
    // The factory takes one world point for both bodies, so the anchor is converted through B's
    // current pose; the bodies must already be placed when this runs.
    const Physics::PhysicsVector2 anchor = b.WorldPoint(PhysicsHelper::Vector2ToPhysicsVector2(LocalAnchorB));
    auto made = Physics::JointFactory::CreateWeldJoint(world, &a, &b, anchor);
    if (!made)
        return nullptr;
    joint = made.Value();
    return joint;
}

void PhysicsWeldJointComponent::SetLocalAnchorB(Engine::Vector2 value)
{
    LocalAnchorB = value;
    if (joint)
        joint->SetLocalAnchorB(PhysicsHelper::Vector2ToPhysicsVector2(value));
}

void PhysicsWeldJointComponent::SetCollideConnected(bool value)
{
    CollideConnected = value;
    if (joint)
        joint->SetCollideConnected(value);
}

} // namespace Brenso::Game::Model
