// Roman: a bar on a hinge that starts turned 20 degrees to one side and turns under weight.
#pragma once

#include "game/model/BaseObject.h"
#include "platform/engine/Ref.h"

namespace Brenso::Game::Model {

class PhysicsRevoluteJointComponent;

class Roman : public BaseObject {
public:
    static constexpr int START_TILT_DEGREES = 20;

    // The hinge, with its ground link (both template data).
    Engine::Ref<PhysicsRevoluteJointComponent> joint;
    Direction initDirection = Direction::Left;

    static void Describe(Engine::FieldSet<Roman>& f);

    void Setting() override;
};

} // namespace Brenso::Game::Model
