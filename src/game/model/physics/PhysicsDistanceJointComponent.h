// PhysicsDistanceJointComponent: a spring-like rope between anchors on two bodies (always in the
// lockstep world).
#pragma once

#include "game/model/physics/PhysicsJointComponent.h"
#include "platform/physics/DistanceJoint.h"

namespace Brenso::Game::Model {

class PhysicsDistanceJointComponent : public TypedJointComponent<Physics::DistanceJoint> {
public:
    float Frequency = 60.0f;
    Engine::Ref<Engine::GameObject> localPointA, localPointB;

    static void Describe(Engine::FieldSet<PhysicsDistanceJointComponent>& f);

protected:
    // Always the lockstep world, whatever isInLockstep says.
    Physics::World* JointWorld() const override;
    Physics::Joint* MakeJoint(Physics::World& world, Physics::Body& a, Physics::Body& b) override;
};

} // namespace Brenso::Game::Model
