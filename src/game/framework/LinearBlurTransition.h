// A blur that peaks in the middle of the change.
#pragma once

#include "game/framework/CapturingTransition.h"

namespace Brenso::Game::Transition {

class LinearBlurTransition : public CapturingTransition {
public:
    float intensity = 0.1f;

protected:
    std::string EffectName() const override { return "LinearBlur"; }
    void SetInputs(Render::Material& material) override;
};

} // namespace Brenso::Game::Transition
