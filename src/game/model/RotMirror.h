// RotMirror: a mirror turned through 90 degrees by its switches. It rests at its upper limit while
// switched off and turns down to its lower limit while switched on, SPEED radians a tick.
#pragma once

#include "game/model/MirrorObject.h"
#include "platform/engine/Ref.h"

namespace Brenso::Game::Model {

class RotMirror : public MirrorObject {
public:
    // Radians a tick: the 90 degrees take 25 ticks.
    static inline const FixedNumber SPEED = FixedNumber::FromFloat(0.065f);

    Direction initDirection = Direction::Left;
    Button* refButton1 = nullptr;
    Button* refButton2 = nullptr;
    Engine::Ref<Engine::GameObject> onState;
    Engine::Ref<Engine::GameObject> offState;
    FixedNumber upperLimit, lowerLimit;
    // The placed start angle in degrees, without the quarter turn a Right mirror is placed with.
    float initAngle = 0.0f;

    static void Describe(Engine::FieldSet<RotMirror>& f);

    // Without refButton1 never; with both links either switch turns it on.
    bool IsOn() const;

    void Setting() override;
    void Restart() override;
    void UpdateEvent() override;

private:
    void ShowArt(bool on);
};

} // namespace Brenso::Game::Model
