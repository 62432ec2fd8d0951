// PhysicsWeldJointComponent: holds two bodies in the relative pose they have when it is built.
#pragma once

#include "game/model/physics/PhysicsJointComponent.h"
#include "platform/engine/Vector2.h"
#include "platform/physics/WeldJoint.h"

namespace Brenso::Game::Model {

class PhysicsWeldJointComponent : public PhysicsJointComponent {
public:
    Physics::WeldJoint* joint = nullptr;
    Engine::Vector2 LocalAnchorB;

    static void Describe(Engine::FieldSet<PhysicsWeldJointComponent>& f);
    void InitJoint() override;
    void RemoveJoint() override;
    void SetLocalAnchorB(Engine::Vector2 value);
    void SetCollideConnected(bool value);
};

} // namespace Brenso::Game::Model
