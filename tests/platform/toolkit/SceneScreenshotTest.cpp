// A small scene file with sprites, a nine-slice button and texts: it builds headless, reacts to a
// scripted click, and drawn through OpenGL (offscreen driver or the given display) its screenshot
// shows the expected colours at a few points. Batched and one draw call per sprite, OpenGL draws
// the same pixels.
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "../render/DriverLeakGuard.h"
#include "../render/RenderFixture.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderPipeline.h"
#include "platform/render/RenderSystem.h"
#include "platform/toolkit/InputManager.h"
#include "platform/toolkit/SlicedSprite.h"
#include "platform/toolkit/Sprite.h"
#include "platform/toolkit/TextMesh.h"
#include "platform/toolkit/TouchItem.h"
#include "tests/support/ProcessTempPath.h"

namespace Brenso::Toolkit {
namespace {

using Engine::Color;
using Engine::GameObject;

// Loads a small scene and checks it twice over: headless for draw calls, a click and text bounds,
// and through OpenGL for the pixels that reach the screen. Both fixtures start the application
// before the render system and stop them in reverse. The OpenGL tests read pixels back, from a
// written screenshot or directly from the screen, and are skipped where no context can be made.
// The scene file is found through this folder, which has to be an asset root before the scene is
// loaded.
const std::string FixtureRoot = std::string(BRENSO_TEST_DIR) + "/fixtures";

class HeadlessSceneTest : public Render::Testing::RenderFixture {
protected:
    void SetUp() override
    {
        // The base fixture initialises the application and installs the recording device, and the
        // render system is started on top of them.
        RenderFixture::SetUp();
        Render::RenderOptions options;
        options.headless = true;
        Render::RenderSystem::Instance().Start(options);
    }
    void TearDown() override
    {
        // Stopped before the base class shuts down the application that the render system was
        // started on.
        Render::RenderSystem::Instance().Stop();
        RenderFixture::TearDown();
    }
};

TEST_F(HeadlessSceneTest, SceneBuildsDrawsInFewCallsAndTheButtonClicks)
{
    Engine::Resources::AddRoot(FixtureRoot);
    ASSERT_TRUE(Engine::SceneManager::LoadSceneNow("ToolkitScene"));
    Engine::Application::RunFrames(1, 1.0f / 60);
    // Red square, heart and button share the main atlas; two fonts add one run each.
    EXPECT_LE(Render::RenderPipeline::FrameDrawCalls(), 4);
    EXPECT_GE(Render::RenderPipeline::FrameDrawCalls(), 3);

    TouchItem* button = GameObject::Find("PlayButton")->GetComponent<TouchItem>();
    int clicks = 0;
    button->OnClick.Add([&](TouchItem*) { ++clicks; });
    // The button sits at (1, 0.4): screen (160 + 100, 90 + 40) on the 320 x 180 view.
    Engine::Application::SetScreenSize(320, 180);
    // The release lands two pixels from the press on both axes and must still count as one click.
    // A frame is run before the count is checked.
    InputManager::Instance()->PointerDown(0, {260, 130});
    InputManager::Instance()->PointerUp(0, {262, 128});
    Engine::Application::RunFrames(1, 1.0f / 60);
    EXPECT_EQ(clicks, 1);

    TextMesh* label = GameObject::Find("Caption")->GetComponent<TextMesh>();
    EXPECT_GT(label->LocalBounds().width, 0.5f);
    label->SetText("Fire & Water & more");
    // No frame runs between SetText and this check, so the width cannot come from a later update
    // or draw.
    EXPECT_GT(label->LocalBounds().width, 0.9f) << "bounds are known as soon as the text is set";
}

class GlSceneTest : public ::testing::Test {
protected:
    // As a member it is constructed before SetUp and destroyed after TearDown, so its lifetime
    // encloses the whole start and stop of the engine.
    Render::Testing::DriverLeakGuard driverLeaks_;
    void SetUp() override
    {
        if (std::getenv("DISPLAY") == nullptr) {
            // The last argument 0 keeps a video driver that the environment already names.
            setenv("SDL_VIDEODRIVER", "offscreen", 0);
        }
        Engine::Log::SetQuiet(true);
        Engine::ApplicationOptions options;
        options.assetRoots = {FixtureRoot, std::string(BRENSO_SOURCE_DIR) + "/assets",
                              std::string(BRENSO_BINARY_DIR) + "/generated-assets"};
        options.dataPath = Brenso::Testing::ProcessTempPath("brenso-scene-data");
        options.screenWidth = 320;
        options.screenHeight = 180;
        Engine::Application::Init(options);
        Render::RenderOptions renderOptions;
        renderOptions.hiddenWindow = true;
        // Skipping in SetUp leaves out the test body, but TearDown still runs, so Stop is also
        // called after a Start that returned false.
        if (!Render::RenderSystem::Instance().Start(renderOptions)) {
            GTEST_SKIP() << "no OpenGL context on this machine";
        }
    }
    void TearDown() override
    {
        Render::RenderSystem::Instance().Stop();
        Engine::Application::Shutdown();
        Engine::Log::SetQuiet(false);
    }
};

TEST_F(GlSceneTest, ScreenshotOfTheSceneShowsItsPieces)
{
    ASSERT_TRUE(Engine::SceneManager::LoadSceneNow("ToolkitScene"));
    const auto file = std::filesystem::path(::testing::TempDir()) / "brenso-toolkit-scene.png";
    // A picture left by an earlier run must not pass for the result of this one.
    std::filesystem::remove(file);
    // The 3 matches the three frames run next, after which the file has to be written.
    Render::RenderSystem::Instance().RequestScreenshot(file, 3);
    Engine::Application::RunFrames(3, 1.0f / 60);
    ASSERT_TRUE(Render::RenderSystem::Instance().ScreenshotWritten());
    std::ifstream in(file, std::ios::binary);
    // The parentheses around the first iterator keep this line from being parsed as a function
    // declaration.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto shot = Render::Texture::FromBytes(bytes, "shot");
    ASSERT_EQ(shot->Width(), 320);

    // Background: the camera's clear colour.
    const Color corner = shot->GetPixel(5, 5);
    // 0.02 is about five 8-bit steps, enough for rounding on the way through the driver and the
    // PNG.
    EXPECT_NEAR(corner.r, 0.1f, 0.02f);
    EXPECT_NEAR(corner.b, 0.1f, 0.02f);
    // The red square around (-1, 0): screen (60, 90).
    const Color red = shot->GetPixel(60, 90);
    EXPECT_GT(red.r, 0.95f);
    EXPECT_LT(red.g, 0.05f);
    // The blue button's face beside its label, at (0.6, 0.4): screen (220, 130).
    const Color face = shot->GetPixel(218, 122);
    EXPECT_GT(face.b, face.r + 0.3f);
    // The caption's letters are white on the dark background somewhere in its box.
    float brightest = 0.0f;
    // A box of 90 by 10 pixels is searched for its brightest green, because no single point is
    // sure to fall on the stroke of a letter.
    for (int x = 215; x < 305; ++x) {
        for (int y = 35; y < 45; ++y) {
            brightest = std::max(brightest, shot->GetPixel(x, y).g);
        }
    }
    EXPECT_GT(brightest, 0.8f);
    // Setting the variable to any value keeps the picture for a look at it.
    if (std::getenv("BRENSO_KEEP_SCREENSHOT") == nullptr) {
        std::filesystem::remove(file);
    }
}

TEST_F(GlSceneTest, BatchedFrameDrawsTheSamePixelsAsOneDrawCallPerSprite)
{
    GameObject* cameraObject = GameObject::Create("camera");
    cameraObject->GetTransform().SetPosition({0, 0, -10});
    cameraObject->AddComponent<Render::Camera>()->orthographicSize = 1.0f;
    // Overlapping, tinted, turned and translucent sprites of two atlases whose sorting orders
    // interleave, so the batched frame has several runs and blends across them.
    auto game = Engine::Resources::Load<SpriteCollection>("Collection/GameCollection");
    auto main = Engine::Resources::Load<SpriteCollection>("Collection/MainCollection");
    ASSERT_TRUE(game && main);
    for (int i = 0; i < 40; ++i) {
        GameObject* object = GameObject::Create("sprite");
        // The sprites run from (-1.5, -0.6) for i = 0 to (1.425, 0.6) for i = 39, in rising
        // columns of five.
        object->GetTransform().SetPosition({-1.5f + 0.075f * i, (i % 5) * 0.3f - 0.6f, 0});
        object->GetTransform().SetLocalEulerAngles({0, 0, (i % 3) * 20.0f});
        auto* sprite = object->AddComponent<Sprite>();
        // Every fourth sprite comes from the main atlas. Sorting order 0 thus holds 0 from game, 3
        // from main and 6 from game, which breaks the batch inside one order.
        const bool fromGame = i % 4 != 3;
        // The remainder keeps the id inside whichever collection was chosen.
        sprite->SwitchCollectionAndSprite(fromGame ? game : main, i % (fromGame ? game : main)->Count());
        sprite->SetScale({1.5f, 1.5f, 1});
        sprite->SetColor(Color(1.0f, 1.0f - 0.02f * i, 0.5f + 0.01f * i, i % 2 ? 0.6f : 1.0f));
        sprite->SetSortingOrder(i % 3);
    }
    // Calls RenderFrame directly instead of running application frames, so nothing in the scene is
    // advanced between the two pictures.
    auto frame = [](bool batching) {
        Render::RenderPipeline::SetBatching(batching);
        Render::RenderPipeline::RenderFrame();
        return std::pair{Render::RenderSystem::Instance().ReadScreen(), Render::RenderPipeline::FrameDrawCalls()};
    };
    const auto [batched, batchedCalls] = frame(true);
    const auto [naive, naiveCalls] = frame(false);
    // Batching is a static switch that outlives this test. It is set back before the checks
    // because a failing ASSERT_EQ leaves the function at once.
    Render::RenderPipeline::SetBatching(true);
    EXPECT_EQ(naiveCalls, 40);
    EXPECT_LT(batchedCalls, naiveCalls);
    // Three sorting orders of a single atlas could be drawn in three calls, so more than three
    // shows that the atlas changes within an order.
    EXPECT_GT(batchedCalls, 3) << "the sorting orders interleave the atlases";
    ASSERT_EQ(batched.size(), naive.size());
    std::size_t differing = 0, drawn = 0;
    // Steps through pixels of four bytes. A pixel differs if any byte does, and counts as drawn if
    // one of its first three bytes is not zero.
    for (std::size_t i = 0; i < batched.size(); i += 4) {
        differing += std::memcmp(&batched[i], &naive[i], 4) != 0;
        drawn += batched[i] != 0 || batched[i + 1] != 0 || batched[i + 2] != 0;
    }
    EXPECT_EQ(differing, 0u);
    // The first division by 4 turns bytes into pixels and the second takes a quarter of them:
    // 14400 of the 57600 pixels at 320 x 180.
    EXPECT_GT(drawn, batched.size() / 4 / 4) << "the sprites cover a good part of the view";
}

} // namespace
} // namespace Brenso::Toolkit
