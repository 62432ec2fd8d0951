// Nine-slice sprite observer: pixel borders become fractions of the attached sprite.
#include "game/framework/SlicedSpriteObserver.h"

#include "game/framework/ResourceManager.h"
#include "platform/engine/ComponentRegistry.h"

namespace Brenso::Game::Manager {

// Has ResourceManager attach the sliced sprite and sets its look in a callback that runs once the
// sprite is in place. isRendered is raised there, so without a usable collection it stays unset
// and RenderingChecker goes on waiting. SetColor stores the colour first, so a later attach still
// applies it.
BRENSO_REGISTER_COMPONENT(SlicedSpriteObserver)

void SlicedSpriteObserver::Describe(Engine::FieldSet<SlicedSpriteObserver>& f)
{
    DescribeBase(f);
    f.Field("spriteName", &SlicedSpriteObserver::spriteName)
        .Field("dimessions", &SlicedSpriteObserver::dimessions)
        .Field("anchor", &SlicedSpriteObserver::anchor)
        .Field("border", &SlicedSpriteObserver::border);
}

void SlicedSpriteObserver::StartEvent()
{
    RequireManager().SetSlicedSprite(GetGameObject(), collectionName, spriteName, spriteScaleRatio, [this] {
        auto* sprite = GetGameObject().GetComponent<Toolkit::SlicedSprite>();
        ApplySorting();
        sprite->SetColor(color);
        sprite->SetDimensions(dimessions);
        sprite->SetAnchor(anchor);
        if (const Toolkit::SpriteDefinition* definition = sprite->CurrentSprite()) {
            const float width = definition->PixelWidth();
            const float height = definition->PixelHeight();
            // Missing border entries read as 0. On a sprite of 100 by 50 pixels, borders of 10,
            // 10, 5 and 5 all become 0.1.
            auto at = [this](std::size_t i) { return i < border.size() ? border[i] : 0.0f; };
            // A sprite without a size keeps its present borders, which avoids dividing by zero.
            if (width > 0.0f && height > 0.0f)
                sprite->SetBorders(Toolkit::SliceBorders{at(0) / width, at(1) / width, at(2) / height, at(3) / height});
        }
        isRendered = true;
    });
}

void SlicedSpriteObserver::SetColor(Engine::Color value)
{
    color = value;
    if (auto* sprite = GetGameObject().GetComponent<Toolkit::SlicedSprite>())
        sprite->SetColor(color);
}

} // namespace Brenso::Game::Manager
