// Clipped sprite observer.
#include "game/framework/ClippedSpriteObserver.h"

#include "game/framework/ResourceManager.h"
#include "platform/engine/ComponentRegistry.h"

namespace Brenso::Game::Manager {

// Registers the component and, on StartEvent, asks the manager for the clipped sprite, then
// finishes its look in a callback.
BRENSO_REGISTER_COMPONENT(ClippedSpriteObserver)

void ClippedSpriteObserver::Describe(Engine::FieldSet<ClippedSpriteObserver>& f)
{
    DescribeBase(f);
    f.Field("spriteName", &ClippedSpriteObserver::spriteName).Field("clipRect", &ClippedSpriteObserver::clipRect);
}

void ClippedSpriteObserver::StartEvent()
{
    // The callback captures this observer, so it must still exist when it runs; isRendered is set
    // last, once colour, sorting and clipping are applied.
    RequireManager().SetClippedSprite(GetGameObject(), collectionName, spriteName, spriteScaleRatio, [this] {
        auto* sprite = GetGameObject().GetComponent<Toolkit::ClippedSprite>();
        sprite->SetColor(color);
        ApplySorting();
        sprite->SetClipRect(clipRect);
        isRendered = true;
    });
}

} // namespace Brenso::Game::Manager
