// PhysicsPulleyJointComponent: two bodies hanging from a rope over two fixed ground anchors.
#pragma once

#include "game/model/physics/PhysicsJointComponent.h"
#include "platform/engine/Vector2.h"
#include "platform/physics/PulleyJoint.h"

namespace Brenso::Game::Model {

class PhysicsPulleyJointComponent : public TypedJointComponent<Physics::PulleyJoint> {
public:
    // Both must be set, or MakeJoint() builds nothing.
    Engine::Ref<Engine::GameObject> GroundAnchorA, GroundAnchorB;
    // Offsets in the frame of body A and body B, not world positions.
    Engine::Vector2 LocalAnchorA, LocalAnchorB;
    float ForceRatio = 1.0f;

    static void Describe(Engine::FieldSet<PhysicsPulleyJointComponent>& f);

protected:
    // baseJoint therefore stays null even with a built joint; read the typed joint field instead.
    bool PublishesBaseJoint() const override { return false; }
    Physics::Joint* MakeJoint(Physics::World& world, Physics::Body& a, Physics::Body& b) override;
};

} // namespace Brenso::Game::Model
