// The physics debug view on the recording device: what it draws over its camera follows the bodies
// of the world it is pointed at, and it draws nothing without a camera, without the lockstep world
// it waits for, or while the device wants no geometry.
#include <gtest/gtest.h>

#include <optional>

#include "game/model/physics/PhysicsBodyComponent.h"
#include "game/model/physics/PhysicsDebugDrawComponent.h"
#include "game/model/physics/PhysicsShapeComponent.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/StandaloneWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderPipeline.h"
#include "tests/platform/render/RenderFixture.h"

namespace Brenso::Game::Model {
namespace {

constexpr float FrameSeconds = 1.0f / 60.0f;

class PhysicsDebugDrawTest : public Render::Testing::RenderFixture {
protected:
    void SetUp() override
    {
        RenderFixture::SetUp();
        Physics::StandaloneWorld::Reset();
    }
    void TearDown() override
    {
        RenderFixture::TearDown();
        Physics::StandaloneWorld::Reset();
    }

    static PhysicsDebugDrawComponent* Overlay(bool withCamera, bool lockstep)
    {
        Engine::GameObject* object = Engine::GameObject::Create("Debug Camera");
        object->GetTransform().SetPosition({0, 0, -10});
        if (withCamera)
            object->AddComponent<Render::Camera>();
        auto* overlay = object->AddComponent<PhysicsDebugDrawComponent>();
        overlay->isDrawInLockstep = lockstep;
        return overlay;
    }
    // One frame, drawn: the fixture has no render system in the frame loop.
    static void Frame()
    {
        Engine::Application::RunFrames(1, FrameSeconds);
        Render::RenderPipeline::RenderFrame();
    }
    // A dynamic ball of the standalone world.
    static Physics::Body* Ball(Engine::Vector3 at)
    {
        Engine::GameObject* object = Engine::GameObject::Create("Ball");
        object->GetTransform().SetPosition(at);
        auto* shape = object->AddComponent<PhysicsShapeComponent>();
        shape->SType = 0;
        shape->Radius = 0.5f;
        auto* body = object->AddComponent<PhysicsBodyComponent>();
        body->isInLockstep = false;
        return body->PhysicsBody();
    }
    // The middle of this frame's drawn outline in the awake dynamic bodies' colour; none when
    // nothing of it was drawn.
    static std::optional<Engine::Vector2> DrawnBallCentre()
    {
        double x = 0, y = 0;
        int n = 0;
        for (const Render::RecordedDraw& draw : Device().Draws())
            for (const Render::GpuVertex& v : draw.vertices)
                if (v.r == 230 && v.g == 179 && v.b == 179 && v.a == 255) {
                    x += v.x;
                    y += v.y;
                    ++n;
                }
        if (n == 0)
            return std::nullopt;
        return Engine::Vector2{static_cast<float>(x / n), static_cast<float>(y / n)};
    }
};

TEST_F(PhysicsDebugDrawTest, TheDrawnOutlineFollowsTheBody)
{
    PhysicsDebugDrawComponent* overlay = Overlay(true, false);
    Physics::Body* ball = Ball({1.0f, 2.0f, 0.0f});
    ASSERT_NE(ball, nullptr);
    Frame();
    ASSERT_TRUE(overlay->debugView);
    std::optional<Engine::Vector2> drawn = DrawnBallCentre();
    ASSERT_TRUE(drawn);
    EXPECT_NEAR(drawn->x, 1.0f, 0.1f);
    EXPECT_NEAR(drawn->y, 2.0f, 0.1f);

    ball->SetPosition({FixedNumber::FromInt(-3), FixedNumber::FromFloat(0.5f)});
    Frame();
    drawn = DrawnBallCentre();
    ASSERT_TRUE(drawn);
    EXPECT_NEAR(drawn->x, -3.0f, 0.1f);
    EXPECT_NEAR(drawn->y, 0.5f, 0.1f);
}

TEST_F(PhysicsDebugDrawTest, NothingIsDrawnWithoutCameraWorldOrGeometry)
{
    Ball({0.0f, 0.0f, 0.0f});
    struct Case {
        const char* what;
        bool camera, lockstep;
        Render::HeadlessRecording recording;
    };
    for (const Case& c : {Case{"no camera", false, false, Render::HeadlessRecording::Vertices},
                          Case{"no lockstep world yet", true, true, Render::HeadlessRecording::Vertices},
                          Case{"headless, recording nothing", true, false, Render::HeadlessRecording::Nothing}}) {
        SCOPED_TRACE(c.what);
        Render::Graphics::SetHeadlessRecording(c.recording);
        Render::Graphics::ResetToHeadless();
        PhysicsDebugDrawComponent* overlay = Overlay(c.camera, c.lockstep);
        Frame();
        Frame();
        EXPECT_FALSE(DrawnBallCentre());
        EXPECT_TRUE(!overlay->debugView || overlay->debugView->GetMesh().triangles.empty());
        Engine::Destroy(&overlay->GetGameObject());
        Frame();
    }
}

} // namespace
} // namespace Brenso::Game::Model
