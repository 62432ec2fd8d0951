// The new scene grows out of a hatched pattern.
#pragma once

#include "game/framework/CapturingTransition.h"

namespace Brenso::Game::Transition {

class CrossHatchTransition : public CapturingTransition {
public:
protected:
    std::string EffectName() const override { return "CrossHatch"; }
};

} // namespace Brenso::Game::Transition
