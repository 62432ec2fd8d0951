// PhysicsRopeComponent: a maximum distance between anchors on two bodies.
#pragma once

#include "game/model/physics/PhysicsJointComponent.h"
#include "platform/engine/Vector3.h"
#include "platform/physics/RopeJoint.h"

namespace Brenso::Game::Model {

class PhysicsRopeComponent : public TypedJointComponent<Physics::RopeJoint> {
public:
    // Optional anchor objects; their world positions are read once, when the joint is made, and
    // override the vectors below.
    Engine::Ref<Engine::GameObject> localPointA, localPointB;
    // World coordinates, converted to each body's frame on creation; all zeros means unset.
    Engine::Vector3 localVectorAInWorld, localVectorBInWorld;
    // Applied only when above zero.
    float maxLength = 0.0f;
    bool needDraw = false;

    static void Describe(Engine::FieldSet<PhysicsRopeComponent>& f);

protected:
    bool PublishesBaseJoint() const override { return false; }
    Physics::Joint* MakeJoint(Physics::World& world, Physics::Body& a, Physics::Body& b) override;
};

} // namespace Brenso::Game::Model
