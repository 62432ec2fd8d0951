// PhysicsWeldJointComponent: holds two bodies in the relative pose they have when it is built.
#pragma once

#include "game/model/physics/PhysicsJointComponent.h"
#include "platform/engine/Vector2.h"
#include "platform/physics/WeldJoint.h"

namespace Brenso::Game::Model {

class PhysicsWeldJointComponent : public TypedJointComponent<Physics::WeldJoint> {
public:
    Engine::Vector2 LocalAnchorB;

    static void Describe(Engine::FieldSet<PhysicsWeldJointComponent>& f);
    void SetLocalAnchorB(Engine::Vector2 value);
    void SetCollideConnected(bool value);

protected:
    Physics::Joint* MakeJoint(Physics::World& world, Physics::Body& a, Physics::Body& b) override;
};

} // namespace Brenso::Game::Model
