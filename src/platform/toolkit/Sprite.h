// A plain sprite: the whole sprite at its natural size times its scale.
#pragma once

#include "platform/toolkit/BaseSprite.h"

namespace Brenso::Toolkit {

class Sprite : public BaseSprite {
public:
    static void Describe(Engine::FieldSet<Sprite>& f);

protected:
    void BuildQuads(const SpriteDefinition& sprite, std::vector<SpriteQuad>& out) const override
    {
        out.push_back(PlainSpriteQuad(sprite, GetScale()));
    }
};

} // namespace Brenso::Toolkit
