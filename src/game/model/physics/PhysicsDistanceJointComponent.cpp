#include "game/model/physics/PhysicsDistanceJointComponent.h"

#include "game/model/physics/PhysicsHelper.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/lockstep/LockstepPhysicsManager.h"
#include "platform/physics/JointFactory.h"

namespace Brenso::Game::Model {

BRENSO_REGISTER_COMPONENT(PhysicsDistanceJointComponent)

void PhysicsDistanceJointComponent::Describe(Engine::FieldSet<PhysicsDistanceJointComponent>& f)
{
    DescribeJoint(f);
    f.Field("Frequency", &PhysicsDistanceJointComponent::Frequency)
        .Field("localPointA", &PhysicsDistanceJointComponent::localPointA)
        .Field("localPointB", &PhysicsDistanceJointComponent::localPointB);
}

void PhysicsDistanceJointComponent::InitJoint()
{
    PhysicsJointComponent::InitJoint();
    Lockstep::LockstepPhysicsManager* manager = Lockstep::LockstepPhysicsManager::Current();
    Physics::Body* a = BodyA();
    Physics::Body* b = BodyB();
    if (!manager || !a || !b)
        return;
    auto anchorOf = [](Physics::Body* body, const Engine::Ref<Engine::GameObject>& point) {
        return point ? body->LocalPoint(PhysicsHelper::Vector3ToPhysicsVector2(point->GetTransform().Position()))
                     : Physics::PhysicsVector2{};
    };
    auto made = Physics::JointFactory::CreateDistanceJoint(manager->World(), a, b, anchorOf(a, localPointA),
                                                           anchorOf(b, localPointB));
    if (!made)
        return;
    joint = made.Value();
    createdIn_ = &manager->World();
    joint->SetCollideConnected(CollideConnected);
    joint->SetFrequency(FixedNumber::FromFloat(Frequency));
    baseJoint = joint;
}

void PhysicsDistanceJointComponent::RemoveJoint()
{
    PhysicsJointComponent::RemoveJoint();
    if (joint && createdIn_)
        createdIn_->DestroyJoint(joint);
    joint = nullptr;
}

} // namespace Brenso::Game::Model
