// Lever: a two-way handle on a motorised hinge. The motor holds the handle on the side it was last
// pushed past; the lever is on while that is the side opposite its resting side.
#pragma once

#include "game/model/NodeObject.h"
#include "game/model/TypeColor.h"
#include "platform/engine/Ref.h"

namespace Brenso::Game::Model {

class PhysicsRevoluteJointComponent;

class Lever : public Button {
public:
    static constexpr float MOTOR_SPEED = 3.0f;

    // Dead band of the hinge angle, radians.
    FixedNumber delta = FixedNumber::FromFloat(0.05f);
    Direction initDirection = Direction::Left;
    Engine::Ref<PhysicsRevoluteJointComponent> joint;
    Engine::Ref<Engine::GameObject> OnRef;
    Engine::Ref<Engine::GameObject> OffRef;

    static void Describe(Engine::FieldSet<Lever>& f);

    void setIsOn(bool value);

    void Setting() override;
    void Restart() override;
    void Init() override;
    void UpdateEvent() override;
    void OnDestroy() override;
};

} // namespace Brenso::Game::Model
