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

void PhysicsPulleyJointComponent::InitJoint()
{
    PhysicsJointComponent::InitJoint();
    Physics::World* world = JointWorld();
    Physics::Body* a = BodyA();
    Physics::Body* b = BodyB();
    Engine::GameObject* groundA = GroundAnchorA.Get();
    Engine::GameObject* groundB = GroundAnchorB.Get();
    if (!world || !a || !b || !groundA || !groundB)
        return; // a template fault: the pulley needs both bodies and both anchors
    auto made = Physics::JointFactory::CreatePulleyJoint(
        *world, a, b, PhysicsHelper::Vector3ToPhysicsVector2(groundA->GetTransform().Position()),
        PhysicsHelper::Vector3ToPhysicsVector2(groundB->GetTransform().Position()),
        PhysicsHelper::Vector2ToPhysicsVector2(LocalAnchorA), PhysicsHelper::Vector2ToPhysicsVector2(LocalAnchorB),
        FixedNumber::FromFloat(ForceRatio));
    if (!made)
        return;
    joint = made.Value();
    createdIn_ = world;
    joint->SetCollideConnected(CollideConnected);
}

void PhysicsPulleyJointComponent::RemoveJoint()
{
    PhysicsJointComponent::RemoveJoint();
    if (joint && createdIn_)
        createdIn_->DestroyJoint(joint);
    joint = nullptr;
}

} // namespace Brenso::Game::Model
