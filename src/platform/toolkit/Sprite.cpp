// Scene-file registration of the sprite kind.
#include "platform/toolkit/Sprite.h"

#include "platform/engine/ComponentRegistry.h"

namespace Brenso::Toolkit {

BRENSO_REGISTER_COMPONENT(Sprite)

void Sprite::Describe(Engine::FieldSet<Sprite>& f) { DescribeSprite(f); }

} // namespace Brenso::Toolkit
