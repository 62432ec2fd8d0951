// SlotSpriteAttacher: how a slot's sprite gets onto its scene object. The toolkit's sprites are
// used unless another attacher is installed (tests record what would be drawn).
#pragma once

#include <string>

namespace Brenso::Engine {
class GameObject;
}

namespace Brenso::Skeletal {

class SlotSpriteAttacher {
public:
    virtual ~SlotSpriteAttacher() = default;
    // Puts `sprite` of `collection` on `slot`, drawn at `textureScale`.
    virtual void Attach(Engine::GameObject& slot, const std::string& collection, const std::string& sprite,
                        float textureScale) = 0;
    // The armature's sorting layer and order; slots of one armature keep their file order
    // (`slotIndex` 0 is at the back) within that order.
    virtual void SetSorting(Engine::GameObject& slot, const std::string& layer, int order, int slotIndex) = 0;

    // The attacher in use: the installed one, else the toolkit's. Not owned; null restores the
    // toolkit's.
    static SlotSpriteAttacher* Current();
    static void Install(SlotSpriteAttacher* attacher);
};

} // namespace Brenso::Skeletal
