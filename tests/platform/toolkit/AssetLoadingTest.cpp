// The generated sprite collections, fonts and animation libraries load by resource path and
// answer lookups; sprites and text meshes attach them from scene-file fields.
#include <algorithm>
#include <cmath>

#include "../render/RenderFixture.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/toolkit/Font.h"
#include "platform/toolkit/SlicedSprite.h"
#include "platform/toolkit/Sprite.h"
#include "platform/toolkit/SpriteAnimation.h"
#include "platform/toolkit/SpriteCollection.h"
#include "platform/toolkit/TextMesh.h"

namespace Brenso::Toolkit {
namespace {

using Engine::Resources;

// Loads generated assets by resource path, inside the headless engine that the render fixture
// starts and shuts down around each test, and checks what their lookups answer. Definitions are
// held against the pixels of their texture page, so two of the tests first turn uvRect into page
// coordinates. Misses are tested too: an unknown sprite or clip name gives -1, while an id out of
// range, a character without a glyph or an absent resource gives null.
class AssetLoadingTest : public Render::Testing::RenderFixture {};

TEST_F(AssetLoadingTest, EveryStartUpCollectionLoadsWithConsistentDefinitions)
{
    for (const char* key : {"MainCollection", "GameCollection", "FontCollection", "BackgroundCollection"}) {
        SCOPED_TRACE(key);
        auto collection = Resources::Load<SpriteCollection>(std::string("Collection/") + key);
        ASSERT_NE(collection, nullptr);
        EXPECT_EQ(collection->Name(), key);
        ASSERT_NE(collection->Texture(), nullptr);
        for (int id = 0; id < collection->Count(); ++id) {
            const SpriteDefinition* sprite = collection->Definition(id);
            // The id has to survive the trip through the name. Two definitions sharing one name
            // would fail here, because a name can answer with one id only.
            EXPECT_EQ(collection->GetSpriteIdByName(sprite->name), id);
            EXPECT_GE(sprite->uvRect.x, 0.0f);
            EXPECT_LE(sprite->uvRect.XMax(), 1.0f);
            EXPECT_GE(sprite->uvRect.y, 0.0f);
            EXPECT_LE(sprite->uvRect.YMax(), 1.0f);
            // Pixel size from bounds and texel size matches the rectangle on the page.
            EXPECT_NEAR(sprite->PixelWidth(), sprite->pixelRect.width, 1e-3f);
            EXPECT_NEAR(sprite->PixelHeight(), sprite->pixelRect.height, 1e-3f);
        }
    }
}

TEST_F(AssetLoadingTest, LookupsByNameAndTheSpritesPixels)
{
    auto game = Resources::Load<SpriteCollection>("Collection/GameCollection");
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->GetSpriteIdByName("NoSuchSprite"), -1);
    // Valid ids run from 0 to Count() - 1, so -1 and Count() are the nearest misses on either
    // side.
    EXPECT_EQ(game->Definition(-1), nullptr);
    EXPECT_EQ(game->Definition(game->Count()), nullptr);
    const SpriteDefinition* ground = game->Definition("GroundFull");
    ASSERT_NE(ground, nullptr);
    // A ground tile fills one level cell of 0.696 units.
    EXPECT_NEAR(ground->bounds.width, 0.696f, 1e-4f);
    // The left edge lies at minus half the width (0.696 / 2 = 0.348), so the tile is centred on
    // its pivot horizontally.
    EXPECT_NEAR(ground->bounds.x, -0.348f, 1e-4f);
    // Its centre is opaque stone on the page.
    const Render::Texture& page = *game->Texture();
    // uvRect holds fractions of the page, so the middle is scaled by the page size: x 0.25 and
    // width 0.5 on a page 512 wide give (0.25 + 0.25) * 512 = 256.
    const auto centre = page.GetPixel(static_cast<int>((ground->uvRect.x + ground->uvRect.width / 2) * page.Width()),
                                      static_cast<int>((ground->uvRect.y + ground->uvRect.height / 2) * page.Height()));
    EXPECT_GT(centre.a, 0.99f);
    const SpriteDefinition* door = game->Definition("FireDoor");
    ASSERT_NE(door, nullptr);
    EXPECT_NEAR(door->bounds.y, 0.0f, 1e-6f) << "doors stand on their pivot";
}

// The level's wall is laid from copies of one sprite side by side and one above another: each edge
// must go on where the opposite edge stops, or every joint shows as a line through the wall.
TEST_F(AssetLoadingTest, TheLevelWallTilesWithoutSeams)
{
    auto background = Resources::Load<SpriteCollection>("Collection/BackgroundCollection");
    ASSERT_NE(background, nullptr);
    const SpriteDefinition* wall = background->Definition("LevelBackground");
    ASSERT_NE(wall, nullptr);
    const Render::Texture& page = *background->Texture();
    // Rounded, not cut off: a product such as 63.9999 must become 64, or every sample would sit
    // one pixel outside the sprite's edge.
    const int x0 = static_cast<int>(std::lround(wall->uvRect.x * page.Width()));
    const int y0 = static_cast<int>(std::lround(wall->uvRect.y * page.Height()));
    const int width = static_cast<int>(wall->pixelRect.width), height = static_cast<int>(wall->pixelRect.height);
    // Largest difference in red, green or blue between two pixels given relative to the sprite's
    // corner. Alpha is not compared.
    const auto apart = [&](int ax, int ay, int bx, int by) {
        const auto a = page.GetPixel(x0 + ax, y0 + ay), b = page.GetPixel(x0 + bx, y0 + by);
        return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
    };
    // The limit of 1.5 / 255 lets colours differ by one 8-bit step and counts a difference of two
    // steps as a seam.
    int seamRows = 0, seamColumns = 0;
    for (int y = 0; y < height; ++y)
        seamRows += apart(0, y, width - 1, y) > 1.5f / 255.0f ? 1 : 0;
    for (int x = 0; x < width; ++x)
        seamColumns += apart(x, 0, x, height - 1) > 1.5f / 255.0f ? 1 : 0;
    EXPECT_EQ(seamRows, 0) << "rows whose left and right edge pixels differ";
    EXPECT_EQ(seamColumns, 0) << "columns whose top and bottom edge pixels differ";
}

TEST_F(AssetLoadingTest, UnloadedTexturesStopTheSpritesDrawing)
{
    auto main = Resources::Load<SpriteCollection>("Collection/MainCollection");
    ASSERT_NE(main, nullptr);
    auto* sprite = Engine::GameObject::Create("icon")->AddComponent<Sprite>();
    ASSERT_TRUE(sprite->SwitchCollectionAndSprite(main, "IconHeart"));
    // The sprite stays attached to the collection while its textures go, so the Draw below meets a
    // definition without a page and must add no draw call.
    main->UnloadTextures();
    EXPECT_TRUE(main->Textures().empty());
    Render::SpriteBatch batch;
    batch.Begin({});
    sprite->Draw(batch);
    batch.End();
    EXPECT_EQ(batch.DrawCalls(), 0);
}

TEST_F(AssetLoadingTest, FontsHaveGlyphsForLatinAndMultiByteCharacters)
{
    auto font = Resources::Load<Font>("Font/DejaVuSans data");
    ASSERT_NE(font, nullptr);
    EXPECT_GT(font->LineHeight(), 40.0f);
    // Beside two ASCII letters these are characters that take two bytes (U+00E9) or three (U+20AC,
    // U+1EA1) in UTF-8.
    for (char32_t c : {U'A', U'g', U'\u00E9', U'\u20AC', U'\u1EA1'}) {
        const Glyph* glyph = font->Find(c);
        ASSERT_NE(glyph, nullptr) << static_cast<unsigned>(c);
        EXPECT_GT(glyph->advance, 0.0f);
    }
    EXPECT_GT(font->Advance(U' '), 0.0f);
    // A character the font lacks is reported as null, not as a substitute glyph, so callers of
    // Find have to check.
    EXPECT_EQ(font->Find(U'\u4E00'), nullptr);
    EXPECT_LT(font->Kerning(U'A', U'V'), 0.0f);
}

TEST_F(AssetLoadingTest, AnimationLibrariesNameTheirFrames)
{
    auto library = Resources::Load<SpriteAnimationLibrary>("Animation/RiverAnimation");
    ASSERT_NE(library, nullptr);
    AnimationClip* clip = library->GetClipByName("FireRiver");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->frames.size(), 4u);
    // A loaded clip does not yet point at a collection. SetCollection supplies it, and only
    // afterwards is the frame's spriteId expected to be a usable id of 0 or more.
    EXPECT_EQ(clip->frames[0].collection, nullptr);
    clip->SetCollection(Resources::Load<SpriteCollection>("Collection/GameCollection"));
    EXPECT_GE(clip->frames[3].spriteId, 0);
    EXPECT_EQ(library->GetClipIdByName("LavaRiver"), -1);
}

TEST_F(AssetLoadingTest, MissingCollectionsAndFontsLoadAsNull)
{
    // A path with nothing behind it yields a null pointer, which is why the other tests assert on
    // the loaded pointer before using it.
    EXPECT_EQ(Resources::Load<SpriteCollection>("Collection/NoSuchCollection"), nullptr);
    EXPECT_EQ(Resources::Load<Font>("Font/NoSuchFont data"), nullptr);
}

} // namespace
} // namespace Brenso::Toolkit
