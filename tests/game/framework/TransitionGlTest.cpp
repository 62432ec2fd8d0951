// A scene change drawn on a real GL context: the old screen is read back and stays on the display
// while the next scene waits for its render check, the new scene is captured without the
// director's own quad, and the display ends on the live new scene.
#include <cstdlib>

#include "../../platform/render/DriverLeakGuard.h"
#include "FrameworkFixture.h"
#include "game/framework/FadeTextureTransition.h"
#include "game/framework/Veilmaster.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/RenderSystem.h"

namespace Brenso::Game::Testing {
namespace {

using Engine::Color;

class TransitionGlTest : public FrameworkFixture {
protected:
    Render::Testing::DriverLeakGuard driverLeaks_;
    void SetUp() override
    {
        if (std::getenv("DISPLAY") == nullptr)
            setenv("SDL_VIDEODRIVER", "offscreen", 0);
        windowed_ = true;
        FrameworkFixture::SetUp();
        Render::RenderOptions renderOptions;
        renderOptions.hiddenWindow = true;
        if (!Render::RenderSystem::Instance().Start(renderOptions))
            GTEST_SKIP() << "no OpenGL context on this machine";
        started_ = true;
        WriteScene("Red", "[1.0, 0.0, 0.0, 1.0]", false);
        WriteScene("Blue", "[0.0, 0.0, 1.0, 1.0]", true);
    }
    void TearDown() override
    {
        if (started_)
            Render::RenderSystem::Instance().Stop();
        FrameworkFixture::TearDown();
    }

    // A scene that is one camera clearing to a colour; with a render check that reports half a
    // second after it starts.
    void WriteScene(const std::string& name, const std::string& color, bool checked) const
    {
        std::string objects = R"({"name": "Main Camera", "tag": "MainCamera", "position": [0.0, 0.0, -10.0],
            "components": [{"type": "Camera", "fields": {"backgroundColor": )" +
                              color + "}}]}";
        if (checked)
            objects += R"(, {"name": "Checker", "components": [{"type": "RenderingChecker",
                "fields": {"observers": [], "bundleCount": 1, "delayTime": 0.5}}]})";
        Write("scenes/" + name + ".json", R"({"objects": [)" + objects + "]}");
    }

    static Color ScreenCentre()
    {
        const auto rgba = Render::RenderSystem::Instance().ReadScreen();
        const int w = Engine::Application::ScreenWidth(), h = Engine::Application::ScreenHeight();
        const std::uint8_t* p = &rgba[(static_cast<std::size_t>(h / 2) * w + w / 2) * 4];
        return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1.0f};
    }
    static void ExpectNear(Color actual, Color expected, const char* when)
    {
        EXPECT_NEAR(actual.r, expected.r, 0.03f) << when;
        EXPECT_NEAR(actual.g, expected.g, 0.03f) << when;
        EXPECT_NEAR(actual.b, expected.b, 0.03f) << when;
    }

    bool started_ = false;
};

TEST_F(TransitionGlTest, OldScreenStaysFrozenUntilTheNewSceneReportsThenBlendsIntoIt)
{
    ASSERT_TRUE(Engine::SceneManager::LoadSceneNow("Red"));
    Engine::Application::RunFrames(1, Frame);
    ExpectNear(ScreenCentre(), Color(1.0f, 0.0f, 0.0f), "before");

    auto transition = std::make_shared<Transition::FadeTextureTransition>();
    transition->nextScene = "Blue";
    transition->duration = 0.5f;
    Transition::Veilmaster* director = Transition::Veilmaster::instance();
    director->transitionWithDelegate(transition);
    auto material = director->material;
    Engine::Ref<Transition::Veilmaster> alive = director;

    Engine::Application::RunFrames(1, Frame);
    ExpectNear(material->MainTexture()->GetPixel(32, 24), Color(1.0f, 0.0f, 0.0f), "captured old screen");

    // The next scene is live and clears blue, but its check has not reported yet.
    Engine::Application::RunFrames(10, Frame);
    ASSERT_EQ(Engine::SceneManager::ActiveSceneName(), "Blue");
    ASSERT_FALSE(Logged("HandleFinishCheck"));
    ExpectNear(ScreenCentre(), Color(1.0f, 0.0f, 0.0f), "while waiting");

    Engine::Application::RunFrames(25, Frame);
    ASSERT_TRUE(Logged("HandleFinishCheck"));
    ASSERT_NE(material->GetTexture("_NextTex"), nullptr);
    ExpectNear(material->GetTexture("_NextTex")->GetPixel(32, 24), Color(0.0f, 0.0f, 1.0f), "captured new scene");

    Engine::Application::RunFrames(40, Frame);
    EXPECT_FALSE(alive);
    ExpectNear(ScreenCentre(), Color(0.0f, 0.0f, 1.0f), "after");
}

} // namespace
} // namespace Brenso::Game::Testing
