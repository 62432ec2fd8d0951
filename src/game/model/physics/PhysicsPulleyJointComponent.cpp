/*
 * Hangs two bodies from a pulley joint, mixing two kinds of input: ground anchors come from scene
 * objects and are passed as world positions, while body anchors are plain vectors passed as local
 * points. The base resolves the bodies and calls MakeJoint(), whose result stays in the typed
 * joint field.
 */
#include "game/model/physics/PhysicsPulleyJointComponent.h"

#include "game/model/physics/PhysicsHelper.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/JointFactory.h"

namespace Brenso::Game::Model {

BRENSO_REGISTER_COMPONENT(PhysicsPulleyJointComponent)

void PhysicsPulleyJointComponent::Describe(Engine::FieldSet<PhysicsPulleyJointComponent>& f)
{
    DescribeJoint(f);
    f.Field("GroundAnchorA", &PhysicsPulleyJointComponent::GroundAnchorA)
        .Field("GroundAnchorB", &PhysicsPulleyJointComponent::GroundAnchorB)
        .Field("LocalAnchorA", &PhysicsPulleyJointComponent::LocalAnchorA)
        .Field("LocalAnchorB", &PhysicsPulleyJointComponent::LocalAnchorB)
        .Field("ForceRatio", &PhysicsPulleyJointComponent::ForceRatio);
}

Physics::Joint* PhysicsPulleyJointComponent::MakeJoint(Physics::World& world, Physics::Body& a, Physics::Body& b)
{
    Engine::GameObject* groundA = GroundAnchorA.Get();
    Engine::GameObject* groundB = GroundAnchorB.Get();
    if (!groundA || !groundB)
        return nullptr; // a template fault: the pulley needs both anchors
    // The ground positions are read once, at creation, so moving those objects afterwards does not
    // reach the joint.
    auto made = Physics::JointFactory::CreatePulleyJoint(
        world, &a, &b, PhysicsHelper::Vector3ToPhysicsVector2(groundA->GetTransform().Position()),
        PhysicsHelper::Vector3ToPhysicsVector2(groundB->GetTransform().Position()),
        PhysicsHelper::Vector2ToPhysicsVector2(LocalAnchorA), PhysicsHelper::Vector2ToPhysicsVector2(LocalAnchorB),
        FixedNumber::FromFloat(ForceRatio));
    // Returning null leaves joint unset, so a later InitJoint() tries again.
    if (!made)
        return nullptr;
    joint = made.Value();
    joint->SetCollideConnected(CollideConnected);
    return joint;
}

} // namespace Brenso::Game::Model
