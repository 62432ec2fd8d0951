// SlotSpriteAttacher: how a slot's sprite gets onto its scene object. The sprite toolkit installs
// one; without it slots are plain scene objects that still move, show and hide (headless runs).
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

    // The attacher in use, or null. Not owned.
    static SlotSpriteAttacher* Current();
    static void Install(SlotSpriteAttacher* attacher);
};

}  // namespace Brenso::Skeletal
