// A flash of colour with a small zoom between the two screens.
#pragma once

#include "game/framework/CapturingTransition.h"
#include "platform/engine/Color.h"

namespace Brenso::Game::Transition {

class FadeTextureFlashTransition : public CapturingTransition {
public:
    Engine::Color color = Engine::Color::White();
    float flashPhase = 0.4f;
    float flashIntensity = 2.0f;
    float flashZoomEffect = 0.5f;

protected:
    std::string EffectName() const override { return "FadeTextureFlash"; }
    void SetInputs(Render::Material& material) override;
};

} // namespace Brenso::Game::Transition
