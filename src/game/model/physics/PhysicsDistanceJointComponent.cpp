/*
 * Turns two optional marker objects into anchors in each body's own frame and ties the bodies with
 * a distance joint there. InitJoint() in the base calls MakeJoint() once both bodies exist, and
 * the joint kept here is what later stops a second build.
 */
#include "game/model/physics/PhysicsDistanceJointComponent.h"

#include "game/model/physics/PhysicsHelper.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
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

Physics::World* PhysicsDistanceJointComponent::JointWorld() const { return LockstepWorld(); }

Physics::Joint* PhysicsDistanceJointComponent::MakeJoint(Physics::World& world, Physics::Body& a, Physics::Body& b)
{
    // The marker's world position is taken at build time, so moving it later does not move the
    // anchor. An unrotated body at (2, 0) with a marker at (5, 1) gets (3, 1); no marker gives the
    // default vector.
    auto anchorOf = [](Physics::Body& body, const Engine::Ref<Engine::GameObject>& point) {
        return point ? body.LocalPoint(PhysicsHelper::Vector3ToPhysicsVector2(point->GetTransform().Position()))
                     : Physics::PhysicsVector2{};
    };
    auto made =
        Physics::JointFactory::CreateDistanceJoint(world, &a, &b, anchorOf(a, localPointA), anchorOf(b, localPointB));
    if (!made)
        return nullptr;
    joint = made.Value();
    joint->SetCollideConnected(CollideConnected);
    joint->SetFrequency(FixedNumber::FromFloat(Frequency));
    return joint;
}

} // namespace Brenso::Game::Model
