// Draw-call batching and drawing order as the recording device sees them.
#include "RenderFixture.h"
#include "UnitQuad.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Drawable.h"
#include "platform/render/RenderPipeline.h"
#include "platform/render/SortingLayers.h"

namespace Brenso::Render {
namespace {

using Engine::GameObject;

using QuadDrawable = Testing::UnitQuad;

// Draws unit quads through the recording device and checks how many draw calls a frame takes,
// which drawables a camera sees and in what order. Tests add quads with one of two textures, then
// either draw a frame and read the count and the record, or ask the pipeline for a camera's
// visible list without drawing. Sorting layers and the batching switch are set through static
// calls, not held by the fixture, so SetUp defines the layers for each test and TearDown turns
// batching back on.
class BatchingTest : public Testing::RenderFixture {
protected:
    void SetUp() override
    {
        // The base starts the engine, so it has to run before the camera object is created.
        RenderFixture::SetUp();
        SortingLayers::Define({"Back", "Default", "Front"});
        GameObject* cameraObject = GameObject::Create("camera");
        cameraObject->GetTransform().SetPosition({0, 0, -10});
        camera_ = cameraObject->AddComponent<Camera>();
    }
    void TearDown() override
    {
        RenderPipeline::SetBatching(true);
        RenderFixture::TearDown();
    }

    QuadDrawable* Add(Texture& texture, const std::string& layer = "Default", int order = 0, int objectLayer = 0)
    {
        GameObject* object = GameObject::Create("quad");
        object->SetLayer(objectLayer);
        auto* quad = object->AddComponent<QuadDrawable>();
        quad->texture = &texture;
        quad->SetSortingLayerName(layer);
        quad->SetSortingOrder(order);
        return quad;
    }

    int DrawFrame()
    {
        // Whatever the caller reads from Draws() afterwards then belongs to this frame alone.
        Device().ClearRecord();
        RenderPipeline::RenderFrame();
        return RenderPipeline::FrameDrawCalls();
    }

    Camera* camera_ = nullptr;
    // Quads keep plain pointers to these textures. As fixture members they outlive TearDown, which
    // shuts the engine down first.
    Texture a_{4, 4, TextureFormat::RGBA32, "a"};
    Texture b_{4, 4, TextureFormat::RGBA32, "b"};
};

TEST_F(BatchingTest, OneDrawCallPerRunOfTextureAndSortingLayer)
{
    struct Case {
        const char* name;
        std::vector<std::pair<char, const char*>> quads; // texture, sorting layer, in order
        int drawCalls;
    };
    // A run ends when the sorted neighbour differs in texture or layer. In the third case Back
    // moves b ahead of both Front quads, so b, a, a takes 2 calls where creation order a, b, a
    // would take 3.
    const Case cases[] = {
        {"same texture and layer", {{'a', "Default"}, {'a', "Default"}, {'a', "Default"}}, 1},
        {"texture changes break the run", {{'a', "Default"}, {'b', "Default"}, {'a', "Default"}}, 3},
        {"layers sort before batching", {{'a', "Front"}, {'b', "Back"}, {'a', "Front"}}, 2},
        {"same texture on two layers", {{'a', "Back"}, {'a', "Front"}}, 2},
        {"nothing to draw", {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<GameObject*> made;
        for (const auto& [texture, layer] : c.quads) {
            made.push_back(&Add(texture == 'a' ? a_ : b_, layer)->GetGameObject());
        }
        EXPECT_EQ(DrawFrame(), c.drawCalls);
        int vertices = 0;
        for (const RecordedDraw& draw : Device().Draws())
            vertices += draw.vertexCount;
        // Each quad brings 4 vertices, so this sum shows that merging lost or doubled none, which
        // the call count alone cannot.
        EXPECT_EQ(vertices, 4 * static_cast<int>(c.quads.size()));
        // The next case must start with the camera only, or its counts would include these quads.
        for (GameObject* object : made)
            Engine::DestroyImmediate(object);
    }
}

TEST_F(BatchingTest, WithoutBatchingEveryDrawableIsItsOwnDrawCall)
{
    for (int i = 0; i < 5; ++i)
        Add(a_);
    EXPECT_EQ(DrawFrame(), 1);
    RenderPipeline::SetBatching(false);
    EXPECT_EQ(DrawFrame(), 5);
}

TEST_F(BatchingTest, DrawOrderFollowsLayerThenOrderThenDistance)
{
    QuadDrawable* front = Add(a_, "Front");
    QuadDrawable* backHigh = Add(b_, "Back", 2);
    QuadDrawable* backLow = Add(a_, "Back", 1);
    QuadDrawable* backLowNear = Add(b_, "Back", 1);
    // The camera at z = -10 is 9 units from this quad and 10 from backLow. With layer and order
    // equal, the farther one draws first.
    backLowNear->GetTransform().SetPosition({0, 0, -1});
    EXPECT_EQ(RenderPipeline::VisibleDrawables(*camera_),
              (std::vector<Drawable*>{backLow, backLowNear, backHigh, front}));
}

TEST_F(BatchingTest, CullingMaskHidesLayersAndInactiveObjectsAreNotDrawn)
{
    Add(a_, "Default", 0, 0);
    Add(a_, "Default", 0, 5);
    QuadDrawable* hidden = Add(a_);
    hidden->GetGameObject().SetActive(false);
    QuadDrawable* invisible = Add(a_);
    invisible->SetVisible(false);
    // Bit 5 cleared hides the second quad; the inactive and the invisible one are out whatever the
    // mask, which leaves the first.
    camera_->cullingMask = ~(1 << 5);
    EXPECT_EQ(RenderPipeline::VisibleDrawables(*camera_).size(), 1u);
    // Now only the quad on object layer 5 passes.
    camera_->cullingMask = 1 << 5;
    EXPECT_EQ(RenderPipeline::VisibleDrawables(*camera_).size(), 1u);
}

TEST_F(BatchingTest, CamerasDrawInListOrderIntoTheirTargets)
{
    Add(a_);
    RenderTexture target(64, 32, 24);
    GameObject* second = GameObject::Create("second");
    Camera* offscreen = second->AddComponent<Camera>();
    // The lower depth puts this camera ahead of the one from SetUp, although it was created later.
    offscreen->depth = -1;
    offscreen->SetTargetTexture(&target);
    DrawFrame();
    ASSERT_EQ(Device().Draws().size(), 2u);
    EXPECT_EQ(Device().Draws()[0].target, target.Target());
    // Target 0 is the screen, where a camera without a target texture draws.
    EXPECT_EQ(Device().Draws()[1].target, 0u);
}

} // namespace
} // namespace Brenso::Render
