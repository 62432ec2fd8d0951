/*
 * Runs the shared life of a joint: find the body components, pick a world, let the kind make its
 * joint, and later destroy it in that same world. The kind's own pointer, seen through
 * HeldJoint(), decides whether a joint exists.
 */
#include "game/model/physics/PhysicsJointComponent.h"

#include "game/model/physics/PhysicsBodyComponent.h"
#include "platform/engine/GameObject.h"
#include "platform/lockstep/LockstepPhysicsManager.h"
#include "platform/physics/StandaloneWorld.h"

namespace Brenso::Game::Model {

void PhysicsJointComponent::GetBodyComponent()
{
    if (!_BodyA && ComponentA)
        _BodyA = ComponentA->GetComponent<PhysicsBodyComponent>();
    if (!_BodyB && ComponentB)
        _BodyB = ComponentB->GetComponent<PhysicsBodyComponent>();
}

void PhysicsJointComponent::InitJoint()
{
    if (HeldJoint())
        return;
    GetBodyComponent();
    Physics::World* world = JointWorld();
    Physics::Body* a = _BodyA ? _BodyA->PhysicsBody() : nullptr;
    Physics::Body* b = _BodyB ? _BodyB->PhysicsBody() : nullptr;
    // Leaving here changes no joint state, so InitJoint() can be called again once the bodies are
    // built.
    if (!world || !a || !b)
        return;
    Physics::Joint* made = MakeJoint(*world, *a, *b);
    if (!made)
        return;
    // Remembered because JointWorld() may give another answer by the time the joint is removed.
    createdIn_ = world;
    if (PublishesBaseJoint())
        baseJoint = made;
}

void PhysicsJointComponent::RemoveJoint()
{
    baseJoint = nullptr;
    if (Physics::Joint* held = HeldJoint(); held && createdIn_)
        createdIn_->DestroyJoint(held);
    ForgetJoint();
    createdIn_ = nullptr;
}

void PhysicsJointComponent::Start()
{
    if (!isInLockstep)
        InitJoint();
}

Physics::World* PhysicsJointComponent::JointWorld() const
{
    return isInLockstep ? LockstepWorld() : &Physics::StandaloneWorld::Get();
}

Physics::World* PhysicsJointComponent::LockstepWorld()
{
    Lockstep::LockstepPhysicsManager* manager = Lockstep::LockstepPhysicsManager::Current();
    return manager ? &manager->World() : nullptr;
}

} // namespace Brenso::Game::Model
