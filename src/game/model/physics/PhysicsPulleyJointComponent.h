// PhysicsPulleyJointComponent: two bodies hanging from a rope over two fixed ground anchors.
#pragma once

#include "game/model/physics/PhysicsJointComponent.h"
#include "platform/engine/Vector2.h"
#include "platform/physics/PulleyJoint.h"

namespace Brenso::Game::Model {

class PhysicsPulleyJointComponent : public PhysicsJointComponent {
public:
    Physics::PulleyJoint* joint = nullptr;
    Engine::Ref<Engine::GameObject> GroundAnchorA, GroundAnchorB;
    Engine::Vector2 LocalAnchorA, LocalAnchorB;
    float ForceRatio = 1.0f;

    static void Describe(Engine::FieldSet<PhysicsPulleyJointComponent>& f);
    void InitJoint() override;
    void RemoveJoint() override;
};

} // namespace Brenso::Game::Model
