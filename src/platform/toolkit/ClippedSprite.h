// A sprite showing only part of itself: the clip rectangle in fractions of the sprite (x min,
// y min, width, height), e.g. a progress bar's fill.
#pragma once

#include "platform/toolkit/BaseSprite.h"

namespace Brenso::Toolkit {

class ClippedSprite : public BaseSprite {
public:
    static void Describe(Engine::FieldSet<ClippedSprite>& f);

    Engine::Rect ClipRect() const { return clip_; }
    void SetClipRect(Engine::Rect clip)
    {
        clip_ = clip;
        ShapeChanged();
    }

protected:
    void BuildQuads(const SpriteDefinition& sprite, std::vector<SpriteQuad>& out) const override
    {
        out.push_back(ClippedSpriteQuad(sprite, clip_, GetScale()));
    }

private:
    Engine::Rect clip_{0.0f, 0.0f, 1.0f, 1.0f};
};

} // namespace Brenso::Toolkit
