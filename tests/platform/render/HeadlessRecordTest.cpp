// What the headless device keeps across the frames of a run: one frame's draws at most, and
// nothing at all (no geometry built) unless a test of drawing asks for the record.
#include "RenderFixture.h"
#include "UnitQuad.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Drawable.h"
#include "platform/render/RenderPipeline.h"
#include "platform/render/RenderSystem.h"

namespace Brenso::Render {
namespace {

using Engine::GameObject;

using CountingQuad = Testing::UnitQuad;

// The render system started headless as the game starts it, with a camera and quads on two
// sorting orders (so a frame is more than one draw).
class HeadlessRecordTest : public Testing::RenderFixture {
protected:
    void Start(HeadlessRecording recording)
    {
        Graphics::SetHeadlessRecording(recording);
        RenderOptions options;
        options.headless = true;
        RenderSystem::Instance().Start(options);
        camera_ = GameObject::Create("camera");
        camera_->AddComponent<Camera>();
        camera_->GetTransform().SetPosition({0, 0, -10});
        for (int i = 0; i < 6; ++i) {
            GameObject* object = GameObject::Create("quad");
            object->GetTransform().SetPosition({float(i), 0, 0});
            quads_.push_back(object->AddComponent<CountingQuad>());
            quads_.back()->SetSortingOrder(i % 2);
            quads_.back()->texture = i % 2 ? &b_ : &a_;
        }
        // Interleaved orders sort into two runs of one texture each: quads 0, 2, 4 then 1, 3, 5.
    }
    void TearDown() override
    {
        RenderSystem::Instance().Stop();
        RenderFixture::TearDown();
    }

    // Record size after `frames` more frames: draws, and vertices copied into them.
    std::pair<std::size_t, std::size_t> RecordAfter(int frames)
    {
        Engine::Application::RunFrames(frames, 1.0f / 30);
        std::size_t vertices = 0;
        for (const RecordedDraw& draw : Device().Draws())
            vertices += draw.vertices.size();
        return {Device().Draws().size(), vertices};
    }

    Texture a_{4, 4, TextureFormat::RGBA32, "a"};
    Texture b_{4, 4, TextureFormat::RGBA32, "b"};
    GameObject* camera_ = nullptr;
    std::vector<CountingQuad*> quads_;
};

TEST_F(HeadlessRecordTest, TheRecordHoldsOneFrameHoweverLongTheRunIs)
{
    struct Case {
        HeadlessRecording recording;
        std::size_t draws, vertices;
    };
    for (const Case& c : {Case{HeadlessRecording::Vertices, 2, 24}, Case{HeadlessRecording::Draws, 2, 0}}) {
        SCOPED_TRACE(static_cast<int>(c.recording));
        Start(c.recording);
        const auto first = RecordAfter(1);
        EXPECT_EQ(first, std::make_pair(c.draws, c.vertices));
        EXPECT_EQ(RecordAfter(10), first);
        EXPECT_EQ(RecordAfter(300), first);
        EXPECT_EQ(Device().Draws().front().vertexCount, 12);
        for (CountingQuad* quad : quads_)
            EXPECT_EQ(quad->built, 311);
        RenderSystem::Instance().Stop();
        for (CountingQuad* quad : quads_)
            Engine::DestroyImmediate(&quad->GetGameObject());
        Engine::DestroyImmediate(camera_);
        quads_.clear();
    }
}

TEST_F(HeadlessRecordTest, RecordingNothingBuildsNoGeometryAndKeepsNothing)
{
    Start(HeadlessRecording::Nothing);
    EXPECT_FALSE(Device().WantsGeometry());
    EXPECT_EQ(RecordAfter(100), std::make_pair(std::size_t{0}, std::size_t{0}));
    for (CountingQuad* quad : quads_)
        EXPECT_EQ(quad->built, 0);
    EXPECT_EQ(RenderPipeline::FrameDrawCalls(), 0);

    // A test asking later gets the next frame drawn and recorded.
    Graphics::SetHeadlessRecording(HeadlessRecording::Draws);
    EXPECT_EQ(RecordAfter(1).first, 2u);
    EXPECT_EQ(RenderPipeline::FrameDrawCalls(), 2);
}

} // namespace
} // namespace Brenso::Render
