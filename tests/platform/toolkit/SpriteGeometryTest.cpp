// Plain, clipped and nine-slice sprite geometry from a sprite definition.
#include <gtest/gtest.h>

#include "platform/toolkit/SpriteGeometry.h"

namespace Brenso::Toolkit {
namespace {

// A 64 x 32 pixel sprite at 100 pixels a unit, centred, on the left half of a 128 x 32 page.
SpriteDefinition TestSprite()
{
    SpriteDefinition sprite;
    sprite.name = "Panel";
    sprite.bounds = {-0.32f, -0.16f, 0.64f, 0.32f};
    sprite.texelSize = {0.01f, 0.01f};
    sprite.uvRect = {0.0f, 0.0f, 0.5f, 1.0f};
    return sprite;
}

void ExpectQuad(const SpriteQuad& q, Engine::Vector2 min, Engine::Vector2 max)
{
    EXPECT_NEAR(q.min.x, min.x, 1e-5f);
    EXPECT_NEAR(q.min.y, min.y, 1e-5f);
    EXPECT_NEAR(q.max.x, max.x, 1e-5f);
    EXPECT_NEAR(q.max.y, max.y, 1e-5f);
}

TEST(SpriteGeometryTest, PlainAndClippedQuads)
{
    const SpriteDefinition sprite = TestSprite();
    ExpectQuad(PlainSpriteQuad(sprite, {2, 1, 1}), {-0.64f, -0.16f}, {0.64f, 0.16f});
    const SpriteQuad half = ClippedSpriteQuad(sprite, {0.0f, 0.0f, 0.5f, 1.0f}, {1, 1, 1});
    ExpectQuad(half, {-0.32f, -0.16f}, {0.0f, 0.16f});
    EXPECT_NEAR(half.uvMax.x, 0.25f, 1e-6f);
    // A clip reaching outside the sprite is cut to it.
    const SpriteQuad outside = ClippedSpriteQuad(sprite, {0.75f, -1.0f, 2.0f, 5.0f}, {1, 1, 1});
    ExpectQuad(outside, {0.16f, -0.16f}, {0.32f, 0.16f});
}

TEST(SpriteGeometryTest, NineSliceKeepsCornersAndStretchesTheMiddle)
{
    const SpriteDefinition sprite = TestSprite();
    // A 16-pixel left border of a 64-pixel sprite is the fraction 0.25 (0.16 units).
    const SliceBorders borders{0.25f, 0.25f, 0.25f, 0.25f};
    const auto quads = SlicedSpriteQuads(sprite, {200, 100}, Anchor::LowerLeft, borders, {1, 1, 1});
    ASSERT_EQ(quads.size(), 9u);
    ExpectQuad(quads[0], {0.0f, 0.0f}, {0.16f, 0.08f});   // lower-left corner: natural size
    ExpectQuad(quads[4], {0.16f, 0.08f}, {1.84f, 0.92f}); // middle: stretched
    ExpectQuad(quads[8], {1.84f, 0.92f}, {2.0f, 1.0f});   // upper-right corner
    EXPECT_NEAR(quads[0].uvMax.x, 0.125f, 1e-6f);
    EXPECT_NEAR(quads[8].uvMin.y, 0.75f, 1e-6f);
}

TEST(SpriteGeometryTest, NineSliceAnchorsPlaceTheBox)
{
    const SpriteDefinition sprite = TestSprite();
    struct Case {
        Anchor anchor;
        Engine::Vector2 min;
    };
    const Case cases[] = {
        {Anchor::LowerLeft, {0.0f, 0.0f}},    {Anchor::MiddleCenter, {-1.0f, -0.5f}},
        {Anchor::UpperRight, {-2.0f, -1.0f}}, {Anchor::UpperLeft, {0.0f, -1.0f}},
        {Anchor::LowerCenter, {-1.0f, 0.0f}}, {Anchor::MiddleRight, {-2.0f, -0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.anchor));
        const auto quads = SlicedSpriteQuads(sprite, {200, 100}, c.anchor, {}, {1, 1, 1});
        ASSERT_EQ(quads.size(), 1u); // no borders: one stretched quad
        ExpectQuad(quads[0], c.min, {c.min.x + 2.0f, c.min.y + 1.0f});
    }
}

TEST(SpriteGeometryTest, BordersWiderThanTheBoxShrinkAndEmptyCellsAreLeftOut)
{
    const SpriteDefinition sprite = TestSprite();
    // Box of 20 pixels (0.2 units) with borders of 0.16 units each side: they shrink to 0.1.
    const auto quads = SlicedSpriteQuads(sprite, {20, 100}, Anchor::LowerLeft, {0.25f, 0.25f, 0.0f, 0.0f}, {1, 1, 1});
    ASSERT_EQ(quads.size(), 2u); // the middle column has no width left
    ExpectQuad(quads[0], {0.0f, 0.0f}, {0.1f, 1.0f});
    ExpectQuad(quads[1], {0.1f, 0.0f}, {0.2f, 1.0f});
}

} // namespace
} // namespace Brenso::Toolkit
