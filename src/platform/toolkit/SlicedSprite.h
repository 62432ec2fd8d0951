// A nine-slice sprite: a box of `dimensions` pixels placed by its anchor, corners kept, edges and
// middle stretched. Borders are fractions of the sprite's own size.
#pragma once

#include "platform/toolkit/BaseSprite.h"

namespace Brenso::Toolkit {

class SlicedSprite : public BaseSprite {
public:
    static void Describe(Engine::FieldSet<SlicedSprite>& f);

    // Scene-file borders in sprite pixels (left, right, top, bottom), turned into fractions of
    // the sprite once it is known.
    SliceBorders borderPixels;
    void Awake() override;

    Engine::Vector2 Dimensions() const { return dimensions_; }
    void SetDimensions(Engine::Vector2 pixels)
    {
        dimensions_ = pixels;
        ShapeChanged();
    }
    Anchor GetAnchor() const { return anchor_; }
    void SetAnchor(Anchor anchor)
    {
        anchor_ = anchor;
        ShapeChanged();
    }
    SliceBorders Borders() const { return borders_; }
    void SetBorders(float left, float bottom, float right, float top) { SetBorders({left, right, top, bottom}); }
    void SetBorders(SliceBorders borders)
    {
        borders_ = borders;
        ShapeChanged();
    }

protected:
    void BuildQuads(const SpriteDefinition& sprite, std::vector<SpriteQuad>& out) const override
    {
        const auto quads = SlicedSpriteQuads(sprite, dimensions_, anchor_, borders_, GetScale());
        out.insert(out.end(), quads.begin(), quads.end());
    }

private:
    Engine::Vector2 dimensions_{50.0f, 50.0f};
    Anchor anchor_ = Anchor::MiddleCenter;
    SliceBorders borders_;
};

} // namespace Brenso::Toolkit
