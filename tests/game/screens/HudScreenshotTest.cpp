// The HUD drawn by real OpenGL (SDL's offscreen driver when there is no display) on the narrowest
// and the widest screens the game supports: the corner counters and the pause button land inside
// the picture, over the level camera's clear colour.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "game/framework/TextInputField.h"
#include "game/screens/CameraUI.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Template.h"
#include "platform/render/Camera.h"
#include "platform/render/ImageCodec.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Texture.h"
#include "tests/support/GlScreenApp.h"
#include "tests/support/ProcessTempPath.h"

namespace Brenso::Game::Screens {
namespace {

using Screen = Brenso::Testing::ScreenSize;

class HudScreenshotTest : public ::testing::TestWithParam<Screen> {
protected:
    // Drawn pixels (not the level camera's magenta) in a box given as fractions of the screen, y
    // from the top.
    static int DrawnIn(const std::vector<std::uint8_t>& pixels, float x0, float y0, float x1, float y1)
    {
        const Screen screen = GetParam();
        int drawn = 0;
        for (int y = static_cast<int>((1 - y1) * screen.height); y < static_cast<int>((1 - y0) * screen.height); ++y)
            for (int x = static_cast<int>(x0 * screen.width); x < static_cast<int>(x1 * screen.width); ++x) {
                const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * screen.width + x) * 4];
                if (!(p[0] > 240 && p[1] < 15 && p[2] > 240))
                    ++drawn;
            }
        return drawn;
    }
    static void LevelCamera()
    {
        Engine::GameObject* world = Engine::GameObject::Create("Main Camera");
        world->GetTransform().SetPosition({0, 0, -10});
        auto* camera = world->AddComponent<Render::Camera>();
        camera->backgroundColor = {1.0f, 0.0f, 1.0f, 1.0f};
        camera->cullingMask = ~(1 << 5);
    }
    static std::vector<std::uint8_t> Shot(const std::string& name)
    {
        const auto file =
            std::filesystem::path(::testing::TempDir()) / ("brenso-" + name + "-" + GetParam().name + ".png");
        // A requested screenshot ends the run; these are read back and kept by hand.
        Engine::Application::RunFrames(2, 1.0f / 60.0f);
        std::vector<std::uint8_t> pixels = Render::RenderSystem::Instance().ReadScreen();
        Render::WritePng(file, GetParam().width, GetParam().height, Render::TextureFormat::RGBA32, pixels);
        return pixels;
    }

    void SetUp() override
    {
#if defined(__SANITIZE_ADDRESS__)
        // Mesa's software driver leaves blocks that LeakSanitizer reports after the context is
        // gone (stacks inside the unloaded driver); the release build runs this test.
        GTEST_SKIP() << "GL driver allocations are reported as leaks under the sanitizers";
#endif
        if (!Brenso::Testing::StartGlScreenApp(GetParam(), Brenso::Testing::ProcessTempPath("brenso-hud-shot-data")))
            GTEST_SKIP() << "no OpenGL context on this machine";
    }
    void TearDown() override { Brenso::Testing::StopGlScreenApp(); }
};

TEST_P(HudScreenshotTest, CountersAndPauseButtonAreDrawnInsideTheScreen)
{
    const Screen screen = GetParam();
    // The level's own camera clears to a colour the HUD never uses.
    LevelCamera();

    Engine::GameObject* root = Engine::Instantiate("Prefab/CameraUI", {}, Engine::Quaternion());
    ASSERT_NE(root, nullptr);
    CameraUI& hud = *root->GetComponent<CameraUI>();
    hud.SetRedHeart(3);
    hud.SetBlueHeart(-1);
    hud.SetRedDiamond(2, 5);
    hud.SetBlueDiamond(0, 4);
    hud.PushLastMessage("Ann: ready?\n");

    const auto file = std::filesystem::path(::testing::TempDir()) / (std::string("brenso-hud-") + screen.name + ".png");
    Render::RenderSystem::Instance().RequestScreenshot(file, 3);
    Engine::Application::RunFrames(3, 1.0f / 60.0f);
    ASSERT_TRUE(Render::RenderSystem::Instance().ScreenshotWritten());
    const auto pixels = Render::RenderSystem::Instance().ReadScreen();
    ASSERT_EQ(pixels.size(), static_cast<std::size_t>(screen.width) * screen.height * 4);

    const auto drawnIn = [&](float x0, float y0, float x1, float y1) { return DrawnIn(pixels, x0, y0, x1, y1); };
    EXPECT_GT(drawnIn(0.0f, 0.0f, 0.25f, 0.15f), 50) << "fire counters, top left";
    EXPECT_GT(drawnIn(0.75f, 0.0f, 1.0f, 0.15f), 50) << "water counters, top right";
    EXPECT_GT(drawnIn(0.45f, 0.0f, 0.55f, 0.15f), 50) << "pause button, top centre";
    // The middle of the screen belongs to the level while no panel is up.
    EXPECT_EQ(drawnIn(0.4f, 0.4f, 0.6f, 0.6f), 0);
}

// Pixels whose colour changed clearly between two reads of the same screen.
int ChangedPixels(const std::vector<std::uint8_t>& before, const std::vector<std::uint8_t>& after)
{
    int changed = 0;
    for (std::size_t i = 0; i + 3 < before.size() && i + 3 < after.size(); i += 4) {
        int most = 0;
        for (std::size_t c = 0; c < 3; ++c)
            most = std::max(most, std::abs(int(before[i + c]) - int(after[i + c])));
        if (most > 60)
            ++changed;
    }
    return changed;
}

TEST_P(HudScreenshotTest, TypedChatTextStandsOutOfTheField)
{
    Engine::GameObject* root = Engine::Instantiate("Prefab/CameraUI", {}, Engine::Quaternion());
    ASSERT_NE(root, nullptr);
    CameraUI& hud = *root->GetComponent<CameraUI>();
    Engine::Application::RunFrames(1, 1.0f / 60.0f);
    hud.OnBtnChatClick();
    Utils::TextInputField& field = *hud.holderChat->txtPassword;
    field.SetFocus(true);
    Engine::Application::RunFrames(2, 1.0f / 60.0f);
    const auto empty = Render::RenderSystem::Instance().ReadScreen();

    field.SetText("Wait for me at the lever");
    const auto file =
        std::filesystem::path(::testing::TempDir()) / (std::string("brenso-chat-") + GetParam().name + ".png");
    Render::RenderSystem::Instance().RequestScreenshot(file, 2);
    Engine::Application::RunFrames(2, 1.0f / 60.0f);
    const auto typed = Render::RenderSystem::Instance().ReadScreen();
    // The letters must show against the field: white on white changes only the moved cursor.
    EXPECT_GT(ChangedPixels(empty, typed), 400);
}

TEST_P(HudScreenshotTest, GuidePagesStayInTheirPanelAndTheHintSitsOverTheSwitch)
{
    LevelCamera();
    Engine::GameObject* root = Engine::Instantiate("Prefab/CameraUI", {}, Engine::Quaternion());
    ASSERT_NE(root, nullptr);
    CameraUI& hud = *root->GetComponent<CameraUI>();
    Engine::Application::RunFrames(1, 1.0f / 60.0f);
    const int pages = static_cast<int>(hud.tabsGuide->toggleBtns.size());
    for (int page = 0; page < pages; ++page) {
        hud.ShowGuide(true, page);
        const auto pixels = Shot("guide-" + std::to_string(page));
        // Beside the panel, on either side, the level shows through.
        EXPECT_EQ(DrawnIn(pixels, 0.0f, 0.35f, 0.1f, 0.7f), 0) << "page " << page << " spills left";
        EXPECT_EQ(DrawnIn(pixels, 0.9f, 0.35f, 1.0f, 0.6f), 0) << "page " << page << " spills right";
        EXPECT_GT(DrawnIn(pixels, 0.3f, 0.4f, 0.7f, 0.6f), 1000) << "page " << page << " shows its text";
    }
    hud.ShowGuide(false, -1);
    hud.ShowGuideSwitchPlayer(true);
    const auto pixels = Shot("switch-hint");
    // The hint stands in the bottom right, where the switch is; without touch the bottom left,
    // the direction pad's corner, stays clear.
    EXPECT_GT(DrawnIn(pixels, 0.5f, 0.6f, 1.0f, 0.85f), 200);
    EXPECT_EQ(DrawnIn(pixels, 0.0f, 0.7f, 0.3f, 1.0f), 0);
}

INSTANTIATE_TEST_SUITE_P(Screens, HudScreenshotTest,
                         ::testing::Values(Screen{640, 480, "4x3"}, Screen{960, 540, "16x9"},
                                           Screen{1260, 540, "21x9"}),
                         [](const auto& info) { return std::string("Aspect") + info.param.name; });

} // namespace
} // namespace Brenso::Game::Screens
