// The new scene blows in from the side in streaks.
#pragma once

#include "game/framework/CapturingTransition.h"

namespace Brenso::Game::Transition {

class WindTransition : public CapturingTransition {
public:
    float size = 0.2f;

protected:
    std::string EffectName() const override { return "Wind"; }
    void SetInputs(Render::Material& material) override;
};

} // namespace Brenso::Game::Transition
