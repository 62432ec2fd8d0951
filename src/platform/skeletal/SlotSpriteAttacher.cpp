// SlotSpriteAttacher: the installed attacher.
#include "platform/skeletal/SlotSpriteAttacher.h"

#include "platform/skeletal/ToolkitSlotAttacher.h"

namespace Brenso::Skeletal {
namespace {
// Holds the process-wide override: Current reads it on every call, so an Install takes effect at
// the next lookup.
SlotSpriteAttacher* current = nullptr;
}

SlotSpriteAttacher* SlotSpriteAttacher::Current() { return current ? current : &ToolkitSlotAttacher::Instance(); }
void SlotSpriteAttacher::Install(SlotSpriteAttacher* attacher) { current = attacher; }

} // namespace Brenso::Skeletal
