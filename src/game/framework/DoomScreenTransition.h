// The old screen melts down in bars of uneven speed.
#pragma once

#include "game/framework/CapturingTransition.h"

namespace Brenso::Game::Transition {

class DoomScreenTransition : public CapturingTransition {
public:
    int barWidth = 10;
    float amplitude = 2.0f;
    float noise = 0.2f;
    float frequency = 1.0f;

protected:
    std::string EffectName() const override { return "DoomScreen"; }
    void SetInputs(Render::Material& material) override;
};

} // namespace Brenso::Game::Transition
