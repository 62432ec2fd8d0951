// A plain sprite: the whole sprite at its natural size times its scale.
#pragma once

#include "platform/toolkit/BaseSprite.h"

namespace Brenso::Toolkit {

class Sprite : public BaseSprite {
public:
    static void Describe(Engine::FieldSet<Sprite>& f);
protected:
    std::vector<SpriteQuad> BuildQuads(const SpriteDefinition& sprite) const override { return {PlainSpriteQuad(sprite, GetScale())}; }
};

}  // namespace Brenso::Toolkit
