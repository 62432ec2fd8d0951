// Shows part of a sprite of a shared collection: the clip rectangle in fractions of the sprite.
#pragma once

#include "game/framework/BaseObserver.h"
#include "platform/engine/Rect.h"

namespace Brenso::Game::Manager {

class ClippedSpriteObserver : public BaseObserver {
public:
    std::string spriteName;
    Engine::Rect clipRect{0.0f, 0.0f, 1.0f, 1.0f};

    static void Describe(Engine::FieldSet<ClippedSpriteObserver>& f);
    void StartEvent() override;
};

} // namespace Brenso::Game::Manager
