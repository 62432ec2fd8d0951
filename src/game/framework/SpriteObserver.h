// Shows a plain sprite of a shared collection by name.
#pragma once

#include "game/framework/BaseObserver.h"

namespace Brenso::Game::Manager {

class SpriteObserver : public BaseObserver {
public:
    std::string spriteName;

    static void Describe(Engine::FieldSet<SpriteObserver>& f);
    void StartEvent() override;
    void SetColor(Engine::Color value);
};

} // namespace Brenso::Game::Manager
