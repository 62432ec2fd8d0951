// A zoom blur through the middle of the change.
#pragma once

#include "game/framework/CapturingTransition.h"

namespace Brenso::Game::Transition {

class CrossZoomTransition : public CapturingTransition {
public:
    float strength = 0.4f;

protected:
    std::string EffectName() const override { return "CrossZoom"; }
    void SetInputs(Render::Material& material) override;
};

} // namespace Brenso::Game::Transition
