// ToolkitSlotAttacher: a toolkit Sprite per slot.
#include "platform/skeletal/ToolkitSlotAttacher.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/toolkit/Sprite.h"
#include "platform/toolkit/SpriteCollection.h"

namespace Brenso::Skeletal {

// Shows a slot through a sprite component on its scene object: Attach loads the collection, adds
// the component and sets sprite and scale, and SetSorting later looks that component up to set
// layer and order. Attach has to come first, since SetSorting does nothing on an object without a
// sprite.
ToolkitSlotAttacher& ToolkitSlotAttacher::Instance()
{
    static ToolkitSlotAttacher attacher;
    return attacher;
}

void ToolkitSlotAttacher::Attach(Engine::GameObject& slot, const std::string& collection, const std::string& sprite,
                                 float textureScale)
{
    auto loaded = Engine::Resources::Load<Toolkit::SpriteCollection>("Collection/" + collection);
    if (!loaded)
        return; // the resource layer has said why
    auto* view = slot.AddComponent<Toolkit::Sprite>();
    // A failed switch changes nothing, so the new component stays on the slot with no sprite to
    // draw.
    if (!view->SwitchCollectionAndSprite(loaded, sprite))
        Engine::Log::Warning("Skeletal: no sprite " + sprite + " in " + collection + " for slot " + slot.Name());
    view->SetScale({textureScale, textureScale, 1});
}

void ToolkitSlotAttacher::SetSorting(Engine::GameObject& slot, const std::string& layer, int order, int)
{
    if (auto* view = slot.GetComponent<Toolkit::Sprite>()) {
        view->SetSortingLayerName(layer);
        view->SetSortingOrder(order);
    }
}

} // namespace Brenso::Skeletal
