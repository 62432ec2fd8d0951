/*
 * Builds a rope joint between two bodies from anchors given in world space. MakeJoint turns both
 * anchors into body-local points, asks the factory for the joint, keeps it in the inherited joint
 * field and then applies the length limit. Describe binds the loaded fields that MakeJoint reads,
 * so they must be filled before it runs.
 */
#include "game/model/physics/PhysicsRopeComponent.h"

#include "game/model/physics/PhysicsHelper.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/JointFactory.h"

namespace Brenso::Game::Model {

BRENSO_REGISTER_COMPONENT(PhysicsRopeComponent)

void PhysicsRopeComponent::Describe(Engine::FieldSet<PhysicsRopeComponent>& f)
{
    DescribeJoint(f);
    f.Field("localPointA", &PhysicsRopeComponent::localPointA)
        .Field("localPointB", &PhysicsRopeComponent::localPointB)
        .Field("localVectorAInWorld", &PhysicsRopeComponent::localVectorAInWorld)
        .Field("localVectorBInWorld", &PhysicsRopeComponent::localVectorBInWorld)
        .Field("maxLength", &PhysicsRopeComponent::maxLength)
        .Field("needDraw", &PhysicsRopeComponent::needDraw);
}

Physics::Joint* PhysicsRopeComponent::MakeJoint(Physics::World& world, Physics::Body& a, Physics::Body& b)
{
    // Picks one body's anchor in that body's frame. The point object wins over the world vector,
    // and with neither the anchor stays at the body's origin. A vector of exactly (0, 0, 0) counts
    // as not given.
    auto anchorOf = [](Physics::Body& body, Engine::Vector3 inWorld, const Engine::Ref<Engine::GameObject>& point) {
        Physics::PhysicsVector2 anchor;
        if (inWorld.x != 0.0f || inWorld.y != 0.0f || inWorld.z != 0.0f)
            anchor = body.LocalPoint(PhysicsHelper::Vector3ToPhysicsVector2(inWorld));
        if (point)
            anchor = body.LocalPoint(PhysicsHelper::Vector3ToPhysicsVector2(point->GetTransform().Position()));
        return anchor;
    };
    auto made = Physics::JointFactory::CreateRopeJoint(world, &a, &b, anchorOf(a, localVectorAInWorld, localPointA),
                                                       anchorOf(b, localVectorBInWorld, localPointB));
    if (!made)
        return nullptr;
    joint = made.Value();
    // Zero or less leaves the length the factory gave the joint.
    if (maxLength > 0.0f)
        joint->SetMaxLength(FixedNumber::FromFloat(maxLength));
    return joint;
}

} // namespace Brenso::Game::Model
