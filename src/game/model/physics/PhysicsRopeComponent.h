// PhysicsRopeComponent: a maximum distance between anchors on two bodies.
#pragma once

#include "game/model/physics/PhysicsJointComponent.h"
#include "platform/engine/Vector3.h"
#include "platform/physics/RopeJoint.h"

namespace Brenso::Game::Model {

class PhysicsRopeComponent : public PhysicsJointComponent {
public:
    Physics::RopeJoint* joint = nullptr;
    Engine::Ref<Engine::GameObject> localPointA, localPointB;
    Engine::Vector3 localVectorAInWorld, localVectorBInWorld;
    float maxLength = 0.0f;
    bool needDraw = false;

    static void Describe(Engine::FieldSet<PhysicsRopeComponent>& f);
    void InitJoint() override;
    void RemoveJoint() override;
};

} // namespace Brenso::Game::Model
