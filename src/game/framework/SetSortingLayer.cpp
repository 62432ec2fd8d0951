// Order first, then layer, as the renderer expects both set before the next draw.
#include "game/framework/SetSortingLayer.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Renderer.h"

namespace Brenso::Game::Utils {

BRENSO_REGISTER_COMPONENT(SetSortingLayer)

void SetSortingLayer::Describe(Engine::FieldSet<SetSortingLayer>& f)
{
    f.Field("sortingLayerName", &SetSortingLayer::sortingLayerName)
        .Field("sortingOrder", &SetSortingLayer::sortingOrder);
}

void SetSortingLayer::Start()
{
    auto* renderer = GetGameObject().GetComponent<Engine::Renderer>();
    if (!renderer)
        return;
    renderer->SetSortingOrder(sortingOrder);
    renderer->SetSortingLayerName(sortingLayerName);
}

} // namespace Brenso::Game::Utils
