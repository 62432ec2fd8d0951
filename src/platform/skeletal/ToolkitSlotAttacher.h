// ToolkitSlotAttacher: slots as sprites of the toolkit's sprite collections. Used whenever no other
// attacher is installed. All slots of an armature share its sorting order; within it they draw in
// the order they were made, which is the file's back-to-front order.
#pragma once

#include "platform/skeletal/SlotSpriteAttacher.h"

namespace Brenso::Skeletal {

class ToolkitSlotAttacher final : public SlotSpriteAttacher {
public:
    static ToolkitSlotAttacher& Instance();

    void Attach(Engine::GameObject& slot, const std::string& collection, const std::string& sprite,
                float textureScale) override;
    void SetSorting(Engine::GameObject& slot, const std::string& layer, int order, int slotIndex) override;
};

} // namespace Brenso::Skeletal
