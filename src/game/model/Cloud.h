// Cloud: a platform that is solid and passable in turn. Every durationState ticks it switches;
// its sprite fades in while solid and out while passable, and while passable it presses the
// characters inside it gently downwards. Timing counts lockstep ticks.
#pragma once

#include "game/model/BaseObject.h"
#include "platform/engine/Ref.h"

namespace Brenso::Toolkit {
class Sprite;
}

namespace Brenso::Game::Model {

class Cloud : public BaseObject {
public:
    // Alpha change of one fade step.
    static constexpr float FADE_STEP = 0.05f;
    // Downward push on a character inside the passable cloud, each tick.
    static constexpr float PRESS = 0.5f;

    // True: solid at the start (object placer).
    bool initState = true;
    // Ticks per state (object placer).
    int durationState = 0;
    // The cloud's art, faded with its state.
    Engine::Ref<Toolkit::Sprite> sprite;
    // Ticks counted in the current state.
    int count = 0;
    // True: solid.
    bool currentState = true;

    static void Describe(Engine::FieldSet<Cloud>& f);

    void Init() override;
    void Setting() override;
    void UpdateEvent() override;

private:
    void SetAlpha(float alpha);
    void PressCharactersInside();
};

} // namespace Brenso::Game::Model
