// A wavy, dream-like blend.
#pragma once

#include "game/framework/CapturingTransition.h"

namespace Brenso::Game::Transition {

class DreamyTransition : public CapturingTransition {
public:
protected:
    std::string EffectName() const override { return "Dreamy"; }
};

} // namespace Brenso::Game::Transition
