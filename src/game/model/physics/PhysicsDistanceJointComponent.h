// PhysicsDistanceJointComponent: a spring-like rope between anchors on two bodies (always in the
// lockstep world).
#pragma once

#include "game/model/physics/PhysicsJointComponent.h"
#include "platform/physics/DistanceJoint.h"

namespace Brenso::Game::Model {

class PhysicsDistanceJointComponent : public PhysicsJointComponent {
public:
    Physics::DistanceJoint* joint = nullptr;
    float Frequency = 60.0f;
    Engine::Ref<Engine::GameObject> localPointA, localPointB;

    static void Describe(Engine::FieldSet<PhysicsDistanceJointComponent>& f);
    void InitJoint() override;
    void RemoveJoint() override;
};

} // namespace Brenso::Game::Model
