// Shows a nine-slice sprite of a shared collection, with its box size, anchor and borders in
// sprite pixels.
#pragma once

#include "game/framework/BaseObserver.h"
#include "platform/engine/Vector2.h"
#include "platform/toolkit/Anchor.h"

namespace Brenso::Game::Manager {

class SlicedSpriteObserver : public BaseObserver {
public:
    std::string spriteName;
    Engine::Vector2 dimessions{50.0f, 50.0f};
    Toolkit::Anchor anchor = Toolkit::Anchor::MiddleCenter;
    // Pixels: left, right, top, bottom.
    std::vector<float> border{0.0f, 0.0f, 0.0f, 0.0f};

    static void Describe(Engine::FieldSet<SlicedSpriteObserver>& f);
    void StartEvent() override;
    void SetColor(Engine::Color value);
};

} // namespace Brenso::Game::Manager
