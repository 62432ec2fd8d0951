// Fades the old picture into a colour, swaps the scene underneath, then fades the colour out over
// the live new scene (nothing is captured of it).
#pragma once

#include "game/framework/TransitionBase.h"
#include "platform/engine/Color.h"

namespace Brenso::Game::Transition {

class FadeColorTransition : public TransitionBase {
public:
    Engine::Color fadeToColor = Engine::Color::Black();
    // Seconds held at the full colour before the wait for the new scene.
    float fadedDelay = 0.0f;

    Engine::Routine onScreenObscured(Veilmaster& director) override;

protected:
    std::string EffectName() const override { return "FadeColor"; }
};

} // namespace Brenso::Game::Transition
