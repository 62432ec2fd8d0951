// Lets a tween drive a toolkit sprite's own scale or opacity rather than its object's transform:
// the tween becomes a per-update callback that writes the tweened number into the sprite.
#pragma once

#include "platform/toolkit/BaseSprite.h"
#include "platform/tween/TweenAnimation.h"

namespace Brenso::Game::Utils {

class SpriteTweenExtension {
public:
    // Binds a scale, single-axis scale or alpha tween to `sprite`: the start value is read from the
    // sprite now, and every update writes into it. Returns the tween for chaining. Throws
    // std::invalid_argument, leaving the tween unchanged, without a sprite or for another action.
    static Tween::TweenAnimation& setSprite(Tween::TweenAnimation& tween, Toolkit::BaseSprite* sprite);
    // The same with the sprite on the tween's own scene object.
    static Tween::TweenAnimation& setSprite(Tween::TweenAnimation& tween);
};

} // namespace Brenso::Game::Utils
