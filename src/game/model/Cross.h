// Cross: a cross turning freely on a hinge fixed to the level ground.
#pragma once

#include "game/model/BaseObject.h"
#include "platform/engine/Ref.h"

namespace Brenso::Game::Model {

class PhysicsRevoluteJointComponent;

class Cross : public BaseObject {
public:
    Engine::Ref<PhysicsRevoluteJointComponent> joint;

    static void Describe(Engine::FieldSet<Cross>& f);
    void Setting() override;
};

} // namespace Brenso::Game::Model
