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

void PhysicsJointComponent::Start()
{
    if (!isInLockstep)
        InitJoint();
}

Physics::World* PhysicsJointComponent::JointWorld() const
{
    if (!isInLockstep)
        return &Physics::StandaloneWorld::Get();
    Lockstep::LockstepPhysicsManager* manager = Lockstep::LockstepPhysicsManager::Current();
    return manager ? &manager->World() : nullptr;
}

Physics::Body* PhysicsJointComponent::BodyA() const { return _BodyA ? _BodyA->PhysicsBody() : nullptr; }
Physics::Body* PhysicsJointComponent::BodyB() const { return _BodyB ? _BodyB->PhysicsBody() : nullptr; }

} // namespace Brenso::Game::Model
