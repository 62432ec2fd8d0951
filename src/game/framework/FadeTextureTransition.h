// A plain cross-fade.
#pragma once

#include "game/framework/CapturingTransition.h"

namespace Brenso::Game::Transition {

// Names the effect and adds no inputs of its own, leaving the rest to CapturingTransition.
class FadeTextureTransition : public CapturingTransition {
public:
protected:
    std::string EffectName() const override { return "FadeTexture"; }
};

} // namespace Brenso::Game::Transition
