// A circle that opens on the new scene (or closes on the old one), with a soft edge.
#pragma once

#include "game/framework/CapturingTransition.h"

namespace Brenso::Game::Transition {

class CircleOpeningTransition : public CapturingTransition {
public:
    float smoothstep = 0.3f;
    bool opening = false;

protected:
    std::string EffectName() const override { return "CircleOpening"; }
    void SetInputs(Render::Material& material) override;
};

} // namespace Brenso::Game::Transition
