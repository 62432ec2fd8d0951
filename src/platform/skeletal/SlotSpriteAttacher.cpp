// SlotSpriteAttacher: the installed attacher.
#include "platform/skeletal/SlotSpriteAttacher.h"

namespace Brenso::Skeletal {
namespace {
SlotSpriteAttacher* current = nullptr;
}

SlotSpriteAttacher* SlotSpriteAttacher::Current() { return current; }
void SlotSpriteAttacher::Install(SlotSpriteAttacher* attacher) { current = attacher; }

}  // namespace Brenso::Skeletal
