// Both characters in a real window (hidden; SDL's offscreen driver without a display): the fire
// character runs and the water character idles, and each shows in its own colours where it stands.
#include "../render/DriverLeakGuard.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/render/Camera.h"
#include "platform/render/ImageCodec.h"
#include "platform/render/RenderSystem.h"
#include "platform/skeletal/SkeletalFactory.h"
#include "platform/toolkit/SpriteCollection.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include "tests/support/ProcessTempPath.h"

using namespace Brenso;
using namespace Brenso::Skeletal;

namespace {

// Draws two skeletal characters through OpenGL, reads the screen back and counts red-orange and
// blue pixels in each half of it. The order of the set-up matters: the application is initialised,
// the render system started, the sprites looked up, and the armature data loaded before components
// are built from it. Without an OpenGL context or the body-part sprites, the test shuts down what
// it started and skips.
constexpr int kWidth = 320, kHeight = 160;

struct Tally {
    int fire = 0, water = 0;
};

// Fire pixels are clearly red-orange, water pixels clearly blue, against the grey background.
Tally CountColours(const std::vector<uint8_t>& rgba, int x0, int x1)
{
    // The range takes in x0 but not x1, so the two halves share no column.
    Tally t;
    for (int y = 0; y < kHeight; ++y)
        for (int x = x0; x < x1; ++x) {
            // Rows lie one after another with four bytes a pixel: pixel (2, 1) starts at byte (320
            // + 2) * 4 = 1288.
            const uint8_t* p = &rgba[size_t(y * kWidth + x) * 4];
            // The background's 0.3 grey is about 77 of 255, well under 180, so it counts for
            // neither colour.
            if (p[0] > 180 && p[0] > p[2] + 80)
                ++t.fire;
            if (p[2] > 180 && p[2] > p[0] + 80)
                ++t.water;
        }
    return t;
}

TEST(CharacterScene, BothCharactersAnimateInAWindow)
{
    // Declared first, so it is destroyed after the other locals of the test.
    Render::Testing::DriverLeakGuard driverLeaks;
    // The last argument 0 keeps a driver that the environment already names.
    if (std::getenv("DISPLAY") == nullptr)
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Engine::Log::SetQuiet(true);
    Engine::ApplicationOptions options;
    options.assetRoots = {std::string(BRENSO_SOURCE_DIR) + "/assets",
                          std::string(BRENSO_BINARY_DIR) + "/generated-assets"};
    options.dataPath = Brenso::Testing::ProcessTempPath("brenso-character-scene");
    options.screenWidth = kWidth;
    options.screenHeight = kHeight;
    Engine::Application::Init(options);
    Render::RenderOptions renderOptions;
    renderOptions.hiddenWindow = true;
    if (!Render::RenderSystem::Instance().Start(renderOptions)) {
        Engine::Application::Shutdown();
        GTEST_SKIP() << "no OpenGL context on this machine";
    }
    auto collection = Engine::Resources::Load<Toolkit::SpriteCollection>("Collection/GameCollection");
    // A negative id means the collection has no sprite of that name.
    if (!collection || collection->GetSpriteIdByName("EmberkidHead") < 0 ||
        collection->GetSpriteIdByName("TidelassHead") < 0) {
        Render::RenderSystem::Instance().Stop();
        Engine::Application::Shutdown();
        GTEST_SKIP() << "the character body parts are not in the game collection yet";
    }

    auto* cameraObject = Engine::GameObject::Create("camera");
    cameraObject->GetTransform().SetPosition({0, 0.45f, -10});
    auto* camera = cameraObject->AddComponent<Render::Camera>();
    // This is half the view's height: 1.2 units over 160 pixels, so 320 pixels show 2.4 units.
    // Characters at x -0.6 and 0.6 then stand at columns 80 and 240, the middle of each half.
    camera->orthographicSize = 0.6f;
    camera->backgroundColor = Engine::Color(0.3f, 0.3f, 0.3f, 1);

    ASSERT_TRUE(SkeletalFactory::LoadData("armatures/Emberkid", 0.01f, 1.0f));
    ASSERT_TRUE(SkeletalFactory::LoadData("armatures/Tidelass", 0.01f, 1.0f));
    auto* fire = Engine::GameObject::Create("Emberkid");
    fire->GetTransform().SetPosition({-0.6f, 0, 0});
    auto* water = Engine::GameObject::Create("Tidelass");
    water->GetTransform().SetPosition({0.6f, 0, 0});
    ArmatureComponent* fireView = SkeletalFactory::BuildArmatureComponent("Fire", "Emberkid", fire);
    ArmatureComponent* waterView = SkeletalFactory::BuildArmatureComponent("Water", "Tidelass", water);
    ASSERT_TRUE(fireView && waterView);
    fireView->SetSortingLayer("Game");
    fireView->SetSortingOrder(2);
    fireView->SetFlipX(true);
    // Both fade times, 0.001 here and 0.01 below, are shorter than one frame of 1/30 second.
    fireView->FadeIn("Chay", 0.001f, 0);
    waterView->SetSortingLayer("Game");
    waterView->SetSortingOrder(1);
    waterView->GetArmature().SetTimeScale(0.75f);
    waterView->FadeIn("DungYen", 0.01f, 1);

    Engine::Application::RunFrames(8, 1.0f / 30);
    auto first = Render::RenderSystem::Instance().ReadScreen();
    Engine::Application::RunFrames(4, 1.0f / 30);
    auto later = Render::RenderSystem::Instance().ReadScreen();
    // Written before the pixel checks, so the picture is there to look at when one of them fails.
    Render::WritePng(::testing::TempDir() + "brenso-characters.png", kWidth, kHeight, Render::TextureFormat::RGBA32,
                     later);

    Tally left = CountColours(later, 0, kWidth / 2), right = CountColours(later, kWidth / 2, kWidth);
    // Each half has 160 * 160 = 25600 pixels; over 200 must show the character's own colour, and
    // up to 19 of the other are tolerated.
    EXPECT_GT(left.fire, 200);
    EXPECT_LT(left.water, 20);
    EXPECT_GT(right.water, 200);
    EXPECT_LT(right.fire, 20);
    EXPECT_NE(first, later); // the run moves the fire character's limbs between the two frames

    Render::RenderSystem::Instance().Stop();
    Engine::Application::Shutdown();
    SkeletalFactory::Clear();
}

} // namespace
