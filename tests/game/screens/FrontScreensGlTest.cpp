// The loading screen, the main menu and the level pages drawn by real OpenGL (SDL's offscreen
// driver when there is no display) on the narrowest, the usual and the widest screens: the game
// walks from the entry scene to the menu and on to the level pages through the transition
// director, every label of each screen lies inside the picture, no two labels overlap, and the
// screenshots are written.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "game/framework/Veilmaster.h"
#include "game/rooms/RoomService.h"
#include "game/screens/MainInitialization.h"
#include "game/screens/ShoppingDialog.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/World.h"
#include "platform/render/ImageCodec.h"
#include "platform/render/RenderSystem.h"
#include "platform/toolkit/TextMesh.h"
#include "platform/toolkit/ToolkitCamera.h"
#include "tests/support/GlScreenApp.h"
#include "tests/support/ProcessTempPath.h"

namespace Brenso::Game::Screens {
namespace {

using Screen = Brenso::Testing::ScreenSize;

constexpr float Frame = 1.0f / 60.0f;

class FrontScreensGlTest : public ::testing::TestWithParam<Screen> {
protected:
    void SetUp() override
    {
#if defined(__SANITIZE_ADDRESS__)
        // Mesa's software driver leaves blocks that LeakSanitizer reports after the context is
        // gone; the release build runs this test.
        GTEST_SKIP() << "GL driver allocations are reported as leaks under the sanitizers";
#endif
        data_ = Brenso::Testing::ProcessTempPath(std::string("brenso-front-gl-") + GetParam().name);
        std::filesystem::remove_all(data_);
        if (!Brenso::Testing::StartGlScreenApp(GetParam(), data_))
            GTEST_SKIP() << "no OpenGL context on this machine";
        Manager::RoomService::Install();
    }
    void TearDown() override
    {
        Brenso::Testing::StopGlScreenApp();
        Manager::RoomService::Shutdown();
        std::filesystem::remove_all(data_);
    }

    // Frames until `scene` is active and the director has finished; false after `seconds`.
    static bool ReachScene(const std::string& scene, float seconds)
    {
        for (float t = 0; t < seconds; t += Frame) {
            Engine::Application::RunFrames(1, Frame);
            if (Engine::SceneManager::ActiveSceneName() == scene && !Engine::GameObject::Find("Veilmaster"))
                return true;
        }
        return false;
    }

    void Shoot(const std::string& what)
    {
        const auto file =
            std::filesystem::path(::testing::TempDir()) / ("brenso-" + what + "-" + GetParam().name + ".png");
        // Read back directly: a requested screenshot ends the run.
        Engine::Application::RunFrames(1, Frame);
        const auto pixels = Render::RenderSystem::Instance().ReadScreen();
        ASSERT_EQ(pixels.size(), static_cast<std::size_t>(GetParam().width) * GetParam().height * 4) << what;
        EXPECT_TRUE(Render::WritePng(file, GetParam().width, GetParam().height, Render::TextureFormat::RGBA32, pixels))
            << what;
    }

    // Every shown label of the menu layer that reaches into the view lies wholly inside it, and no
    // two of them overlap.
    static void ExpectLabelsInsideAndApart(const std::string& what)
    {
        const Engine::GameObject* cameraObject = Engine::GameObject::Find("UICamera");
        ASSERT_NE(cameraObject, nullptr) << what;
        const auto* camera = cameraObject->GetComponent<Toolkit::ToolkitCamera>();
        const float halfWidth = camera->ViewWidth() / 2, halfHeight = camera->ViewHeight() / 2;
        struct Shown {
            std::string name;
            Engine::Rect bounds;
        };
        std::vector<Shown> labels;
        for (const auto& object : Engine::World::Get().Objects()) {
            if (!object->ActiveInHierarchy() || object->Layer() != 5)
                continue;
            auto* mesh = object->GetComponent<Toolkit::TextMesh>();
            if (!mesh || mesh->Text().empty())
                continue;
            const Engine::Rect r = mesh->WorldBounds();
            // Pooled items of the neighbouring pages wait wholly outside the view.
            if (r.XMax() < -halfWidth || r.x > halfWidth)
                continue;
            labels.push_back({object->Name(), r});
            EXPECT_TRUE(r.x >= -halfWidth && r.XMax() <= halfWidth && r.y >= -halfHeight && r.YMax() <= halfHeight)
                << what << ": \"" << mesh->Text() << "\" (" << object->Name() << ") leaves the screen";
        }
        EXPECT_GT(labels.size(), 3u) << what;
        for (std::size_t i = 0; i < labels.size(); ++i)
            for (std::size_t j = i + 1; j < labels.size(); ++j) {
                const Engine::Rect& a = labels[i].bounds;
                const Engine::Rect& b = labels[j].bounds;
                const bool apart = a.XMax() <= b.x || b.XMax() <= a.x || a.YMax() <= b.y || b.YMax() <= a.y;
                EXPECT_TRUE(apart) << what << ": " << labels[i].name << " overlaps " << labels[j].name;
            }
    }

    std::filesystem::path data_;
};

TEST_P(FrontScreensGlTest, EntrySceneLeadsToTheMenuAndTheLevelPagesWithEveryLabelOnScreen)
{
    ASSERT_TRUE(Engine::SceneManager::LoadSceneNow("Loading"));
    Engine::Application::RunFrames(90, Frame);
    Shoot("loading");

    ASSERT_TRUE(ReachScene("NewMain", 12.0f)) << "the loading screen never opened the menu";
    // The alias comes a second after the menu opens.
    Engine::Application::RunFrames(90, Frame);
    Shoot("menu");
    ExpectLabelsInsideAndApart("menu");

    MainInitialization* menu = MainInitialization::Instance();
    ASSERT_NE(menu, nullptr);
    menu->OnSettingClick();
    Engine::Application::RunFrames(3, Frame);
    Shoot("settings");
    menu->OnCloseSettingClick();
    menu->OnShopClick();
    Engine::Application::RunFrames(3, Frame);
    Shoot("shop");
    ASSERT_NE(ShoppingDialog::Instance(), nullptr);
    ShoppingDialog::Instance()->OnDismissClick();

    menu->OnSingleplayerClick();
    ASSERT_TRUE(ReachScene("Singleplayer", 6.0f)) << "the fade to the level pages never ended";
    Engine::Application::RunFrames(10, Frame);
    Shoot("levels");
    ExpectLabelsInsideAndApart("level pages");
}

INSTANTIATE_TEST_SUITE_P(Screens, FrontScreensGlTest,
                         ::testing::Values(Screen{960, 720, "4x3"}, Screen{1280, 720, "16x9"},
                                           Screen{1680, 720, "21x9"}),
                         [](const auto& info) { return std::string("Aspect") + info.param.name; });

} // namespace
} // namespace Brenso::Game::Screens
