// Sprites keep the corners they drew while nothing they are built from changes; what they draw
// must still follow every change, bit for bit what building the quads afresh gives.
#include <cstring>
#include <functional>

#include "../render/RenderFixture.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderPipeline.h"
#include "platform/render/SpriteBatch.h"
#include "platform/toolkit/ClippedSprite.h"
#include "platform/toolkit/SlicedSprite.h"
#include "platform/toolkit/Sprite.h"

namespace Brenso::Toolkit {
namespace {

using Engine::GameObject;
using Render::GpuVertex;

// Draws a plain, a sliced and a clipped sprite through the render pipeline and compares the
// recorded vertices with corners computed anew from the sprites' current state. Drawn supplies the
// first list and Fresh the second, and Same compares them byte by byte. The comparison depends on
// order: Fresh must append the sprites in the order SetUp creates them. The test applies one
// change after another to the same three sprites and renders two frames after each.
class SpriteDrawTest : public Render::Testing::RenderFixture {
protected:
    void SetUp() override
    {
        RenderFixture::SetUp();
        game_ = Engine::Resources::Load<SpriteCollection>("Collection/GameCollection");
        main_ = Engine::Resources::Load<SpriteCollection>("Collection/MainCollection");
        // A fatal failure in SetUp keeps the test body from running, so the sprite pointers are
        // not used while null.
        ASSERT_TRUE(game_ && main_);
        GameObject::Create("camera")->AddComponent<Render::Camera>();
        holder_ = &GameObject::Create("holder")->GetTransform();
        // Creation order decides the drawing order here. Moving one of these three lines means
        // moving its part in Fresh as well.
        plain_ = Make<Sprite>("plain");
        sliced_ = Make<SlicedSprite>("sliced");
        clipped_ = Make<ClippedSprite>("clipped");
    }

    // Puts the sprite under holder_, so that a change of the parent alone reaches it, and starts
    // it on sprite 0 of the game collection.
    template <class T> T* Make(const char* name)
    {
        auto* sprite = GameObject::Create(name, holder_)->AddComponent<T>();
        sprite->SwitchCollectionAndSprite(game_, 0);
        return sprite;
    }

    // Reads the matrix and colour from the sprite at the time of the call, so nothing kept from an
    // earlier frame enters the expected corners.
    static void AddCorners(const BaseSprite& sprite, const SpriteQuad& quad, std::vector<GpuVertex>& out)
    {
        GpuVertex corners[4];
        Render::SpriteBatch::RectCorners(sprite.GetTransform().LocalToWorldMatrix(), quad.min, quad.max, quad.uvMin,
                                         quad.uvMax, Render::ColorBytes::From(sprite.GetColor()), corners);
        out.insert(out.end(), corners, corners + 4);
    }

    // The three sprites' corners built afresh, in drawing order (creation order at one depth).
    std::vector<GpuVertex> Fresh() const
    {
        std::vector<GpuVertex> out;
        AddCorners(*plain_, PlainSpriteQuad(*plain_->CurrentSprite(), plain_->GetScale()), out);
        // A sliced sprite yields a list of quads, and their order in that list counts in the
        // comparison too.
        for (const SpriteQuad& quad : SlicedSpriteQuads(*sliced_->CurrentSprite(), sliced_->Dimensions(),
                                                        sliced_->GetAnchor(), sliced_->Borders(), sliced_->GetScale()))
            AddCorners(*sliced_, quad, out);
        AddCorners(*clipped_, ClippedSpriteQuad(*clipped_->CurrentSprite(), clipped_->ClipRect(), clipped_->GetScale()),
                   out);
        return out;
    }

    static std::vector<GpuVertex> Drawn()
    {
        // Without clearing, draws already in the record could be added to those of this frame. The
        // vertices are there to read because the base fixture asks for
        // HeadlessRecording::Vertices.
        Device().ClearRecord();
        Render::RenderPipeline::RenderFrame();
        std::vector<GpuVertex> out;
        for (const Render::RecordedDraw& draw : Device().Draws())
            out.insert(out.end(), draw.vertices.begin(), draw.vertices.end());
        return out;
    }

    // Stricter than comparing floats: 0.0 and -0.0 are equal as numbers but differ in their bytes.
    // The sizes are compared first, so memcmp never reads past the shorter list.
    static bool Same(const std::vector<GpuVertex>& a, const std::vector<GpuVertex>& b)
    {
        return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(GpuVertex)) == 0;
    }

    // The shared pointers hold both collections for the length of the test. The raw pointers below
    // own nothing.
    std::shared_ptr<SpriteCollection> game_, main_;
    Engine::Transform* holder_ = nullptr;
    Sprite* plain_ = nullptr;
    SlicedSprite* sliced_ = nullptr;
    ClippedSprite* clipped_ = nullptr;
};

// The changes add up, since no entry is undone before the next. Order therefore matters: setting
// the pose a sprite already has repeats the 0.25 of the entry before it, and the clipped sprite
// leaves holder_ last, after the parent's changes have been tested on it.
TEST_F(SpriteDrawTest, DrawnCornersFollowEveryChangeOfPoseAndLook)
{
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"nothing changes", [] {}},
        {"the parent moves",
         [&] {
             holder_->SetPosition({1.5f, -2, 0});
         }},
        {"the parent turns and scales",
         [&] {
             holder_->SetLocalEulerAngles({0, 0, 30});
             holder_->SetLocalScale({2, 0.5f, 1});
         }},
        {"a sprite's own object moves",
         [&] {
             plain_->GetTransform().SetLocalPosition({0.25f, 0, 0});
         }},
        {"a sprite's object is set to the pose it has",
         [&] {
             plain_->GetTransform().SetLocalPosition({0.25f, 0, 0});
         }},
        {"scales change",
         [&] {
             plain_->SetScale({0.5f, 2, 1});
             sliced_->SetScale({3, 3, 1});
         }},
        {"colours change",
         [&] {
             plain_->SetColor({1, 0, 0, 0.5f});
             clipped_->SetColor({0, 1, 1, 1});
         }},
        {"other sprites of the collection",
         [&] {
             plain_->SetSprite(1);
             clipped_->SetSprite(2);
         }},
        {"another collection", [&] { sliced_->SwitchCollectionAndSprite(main_, 1); }},
        {"the sliced box is resized and re-anchored",
         [&] {
             sliced_->SetDimensions({120, 40});
             sliced_->SetAnchor(Anchor::LowerLeft);
         }},
        {"the sliced borders change", [&] { sliced_->SetBorders(0.2f, 0.1f, 0.3f, 0.1f); }},
        {"the clip shrinks",
         [&] {
             clipped_->SetClipRect({0, 0, 0.4f, 1});
         }},
        {"a sprite moves under another parent", [&] { clipped_->GetTransform().SetParent(nullptr); }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        change();
        // Twice: the second frame draws from what the first one kept.
        EXPECT_TRUE(Same(Drawn(), Fresh()));
        // The first comparison fails if corners from before the change are still drawn, this one
        // if the frame in between kept wrong ones.
        EXPECT_TRUE(Same(Drawn(), Fresh()));
    }
}

} // namespace
} // namespace Brenso::Toolkit
