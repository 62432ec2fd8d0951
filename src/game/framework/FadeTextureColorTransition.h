// The old screen fades through a colour into the new one.
#pragma once

#include "game/framework/CapturingTransition.h"
#include "platform/engine/Color.h"

namespace Brenso::Game::Transition {

class FadeTextureColorTransition : public CapturingTransition {
public:
    Engine::Color color = Engine::Color::White();
    float colorPhase = 0.4f;

protected:
    std::string EffectName() const override { return "FadeTextureColor"; }
    void SetInputs(Render::Material& material) override;
};

} // namespace Brenso::Game::Transition
