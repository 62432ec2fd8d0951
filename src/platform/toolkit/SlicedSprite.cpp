// Scene-file registration of the sliced sprite kind.
#include "platform/toolkit/SlicedSprite.h"

#include "platform/engine/ComponentRegistry.h"

namespace Brenso::Toolkit {

// Fills a sliced sprite from scene data and converts its borders once the sprite is available.
// Describe stores the borders in pixels, and Awake divides them by the sprite's pixel size to get
// the fractions that the quads are built from.
BRENSO_REGISTER_COMPONENT(SlicedSprite)

void SlicedSprite::Describe(Engine::FieldSet<SlicedSprite>& f)
{
    DescribeSprite(f);
    // These values go through custom readers because the size and anchor are private and set by
    // methods, and the borders arrive as a plain list.
    f.Custom("dimensions",
             [](const Json::JsonValue& v, SlicedSprite& self, const Engine::ReferenceResolver& r) {
                 Engine::Vector2 dimensions;
                 Engine::FieldReader<Engine::Vector2>::Read(v, dimensions, r);
                 self.SetDimensions(dimensions);
             })
        .Custom("anchor", [](const Json::JsonValue& v, SlicedSprite& self,
                             const Engine::ReferenceResolver&) { self.SetAnchor(static_cast<Anchor>(v.As<int>())); })
        .Custom("borderPixels", [](const Json::JsonValue& v, SlicedSprite& self, const Engine::ReferenceResolver& r) {
            std::vector<float> pixels;
            Engine::FieldReader<std::vector<float>>::Read(v, pixels, r);
            // Missing entries become 0 and extra ones are cut, so [4, 4] means left 4, right 4,
            // top 0, bottom 0.
            pixels.resize(4, 0.0f);
            self.borderPixels = {pixels[0], pixels[1], pixels[2], pixels[3]};
        });
}

void SlicedSprite::Awake()
{
    BaseSprite::Awake();
    const SpriteDefinition* sprite = CurrentSprite();
    // The size is a divisor below, so a missing or empty sprite leaves the fractions as they were.
    if (sprite == nullptr || sprite->PixelWidth() <= 0.0f || sprite->PixelHeight() <= 0.0f) {
        return;
    }
    // Borders that are all zero do not overwrite fractions set through SetBorders.
    if (borderPixels.left > 0.0f || borderPixels.right > 0.0f || borderPixels.top > 0.0f ||
        borderPixels.bottom > 0.0f) {
        // On a sprite 32 pixels wide, a left border of 8 becomes 0.25.
        SetBorders({borderPixels.left / sprite->PixelWidth(), borderPixels.right / sprite->PixelWidth(),
                    borderPixels.top / sprite->PixelHeight(), borderPixels.bottom / sprite->PixelHeight()});
    }
}

} // namespace Brenso::Toolkit
