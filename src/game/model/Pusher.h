// Pusher: a pressure plate on a sprung slider; on while a weight holds it pressed down.
#pragma once

#include "game/model/NodeObject.h"
#include "platform/engine/Ref.h"

namespace Brenso::Game::Model {

class PhysicsPrismaticJointComponent;

class Pusher : public Button {
public:
    // Travel below which the plate counts as pressed.
    static inline const FixedNumber delta = FixedNumber::FromFloat(-0.05f);

    Engine::Ref<PhysicsPrismaticJointComponent> joint;

    static void Describe(Engine::FieldSet<Pusher>& f);

    void Setting() override;
    void Init() override;
    void UpdateEvent() override;
};

} // namespace Brenso::Game::Model
