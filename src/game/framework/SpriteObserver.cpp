// Plain sprite observer.
#include "game/framework/SpriteObserver.h"

#include "game/framework/ResourceManager.h"
#include "platform/engine/ComponentRegistry.h"

namespace Brenso::Game::Manager {

// Sets sorting and colour in a callback that AttachSprite runs before it returns, and only then
// marks the observer rendered; without a usable collection the callback is skipped.
BRENSO_REGISTER_COMPONENT(SpriteObserver)

void SpriteObserver::Describe(Engine::FieldSet<SpriteObserver>& f)
{
    DescribeBase(f);
    f.Field("spriteName", &SpriteObserver::spriteName);
}

void SpriteObserver::StartEvent()
{
    RequireManager().SetSprite(GetGameObject(), collectionName, spriteName, spriteScaleRatio, [this] {
        ApplySorting();
        if (auto* sprite = GetGameObject().GetComponent<Toolkit::Sprite>())
            sprite->SetColor(color);
        isRendered = true;
    });
}

void SpriteObserver::SetColor(Engine::Color value)
{
    // Stored even when no sprite exists yet, as the callback in StartEvent applies it later.
    color = value;
    if (auto* sprite = GetGameObject().GetComponent<Toolkit::Sprite>())
        sprite->SetColor(color);
}

} // namespace Brenso::Game::Manager
