// Every transition shader compiles on a real GL context (SDL's offscreen driver when there is no
// display) and, drawn on the full-screen quad, shows the old picture at progress 0 and the new
// one at 1 (FadeColor: its main texture at 0, the colour at 1).
#include <cstdlib>

#include "../../platform/render/DriverLeakGuard.h"
#include "FrameworkFixture.h"
#include "game/framework/Veilmaster.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "tests/support/ProcessTempPath.h"

namespace Brenso::Game::Testing {
namespace {

using Engine::Color;

// One transition shader to check, given by the last part of its name, and the picture it must end
// on.
struct ShaderCase {
    const char* effect;
    bool blendsToColor; // FadeColor: progress 1 is the material colour
};

// Starts the application and a renderer with a hidden window for each shader, and offers a way to
// make one-colour textures and to compare the screen with one colour. The test compiles the shader
// by itself first, then draws it on a quad at both ends of its progress.
class TransitionShaderGlTest : public ::testing::TestWithParam<ShaderCase> {
protected:
    // As a member it is built before SetUp and destroyed after TearDown, so it spans the
    // renderer's whole life.
    Render::Testing::DriverLeakGuard driverLeaks_;
    void SetUp() override
    {
        // This must come before the renderer starts, since SDL picks its video driver from the
        // environment when it initialises. The final 0 leaves a driver that is already set in the
        // environment untouched.
        if (std::getenv("DISPLAY") == nullptr)
            setenv("SDL_VIDEODRIVER", "offscreen", 0);
        Engine::Log::SetQuiet(true);
        Engine::ApplicationOptions options;
        options.headless = false;
        options.assetRoots = {std::string(BRENSO_SOURCE_DIR) + "/assets"};
        options.dataPath = Brenso::Testing::ProcessTempPath("brenso-transition-gl-data");
        options.screenWidth = 80;
        options.screenHeight = 60;
        Engine::Application::Init(options);
        Render::RenderOptions renderOptions;
        renderOptions.hiddenWindow = true;
        // Skipping in SetUp leaves out the test body, but TearDown still runs, so Stop is also
        // called after a Start that returned false.
        if (!Render::RenderSystem::Instance().Start(renderOptions))
            GTEST_SKIP() << "no OpenGL context on this machine";
    }
    void TearDown() override
    {
        Render::RenderSystem::Instance().Stop();
        Engine::Application::Shutdown();
        // The quiet flag outlives this test, so it is put back for the ones that follow.
        Engine::Log::SetQuiet(false);
    }

    // One colour throughout means that an effect which shifts or blurs its texture coordinates
    // still samples the same value, so the ends of the progress can be compared exactly.
    static std::shared_ptr<Render::Texture> Plain(Color color)
    {
        auto texture = std::make_shared<Render::Texture>(4, 4, Render::TextureFormat::RGBA32);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                texture->SetPixel(x, y, color);
        texture->Apply();
        return texture;
    }

    static void ExpectEverywhere(Color expected, const char* what)
    {
        const auto rgba = Render::RenderSystem::Instance().ReadScreen();
        const int width = Engine::Application::ScreenWidth();
        const int height = Engine::Application::ScreenHeight();
        // The centre and a point near each corner, so that a wipe or a circle that has not covered
        // the whole screen is caught.
        for (auto [fx, fy] : {std::pair{0.5f, 0.5f}, {0.1f, 0.1f}, {0.9f, 0.9f}, {0.1f, 0.9f}, {0.9f, 0.1f}}) {
            const int x = static_cast<int>(fx * width), y = static_cast<int>(fy * height);
            // Four bytes per pixel, row by row. On the 80 by 60 screen the centre is pixel (40,
            // 30), which starts at byte (30 * 80 + 40) * 4 = 9760.
            const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
            // The tolerance of 0.03 lets a channel be off by up to 7 of 255 steps. Alpha is not
            // compared.
            EXPECT_NEAR(p[0] / 255.0f, expected.r, 0.03f) << what << " at " << fx << "," << fy;
            EXPECT_NEAR(p[1] / 255.0f, expected.g, 0.03f) << what << " at " << fx << "," << fy;
            EXPECT_NEAR(p[2] / 255.0f, expected.b, 0.03f) << what << " at " << fx << "," << fy;
        }
    }
};

TEST_P(TransitionShaderGlTest, CompilesAndShowsTheOldPictureAtZeroAndTheNewAtOne)
{
    const std::string name = std::string("Brenso/Transitions/") + GetParam().effect;
    const auto source = Render::Shader::LoadSource(name);
    ASSERT_TRUE(source.has_value()) << name;
    std::string vertex, fragment;
    ASSERT_TRUE(Render::Shader::SplitStages(*source, vertex, fragment));
    Render::GpuHandle program = 0;
    // A failed compile throws, and the check reports it without ending the test, so program may
    // still be 0 below. This program serves the check alone and is destroyed again; the drawing
    // goes through the material's own shader.
    EXPECT_NO_THROW(program = Render::Graphics::Device().CreateProgram(name, vertex, fragment)) << name;
    if (program != 0)
        Render::Graphics::Device().DestroyProgram(program);

    Engine::GameObject* quad = Engine::GameObject::Create("Quad");
    // The size must match the screen set in SetUp for the quad to reach the corners that are
    // sampled.
    quad->AddComponent<Render::MeshFilter>()->SetMesh(Transition::Veilmaster::BuildFullScreenQuad(80, 60));
    auto material = std::make_shared<Render::Material>(Render::Shader::Find(name));
    ASSERT_NE(material->GetShader(), nullptr);
    // Each colour fills a different channel, so a wrong picture cannot pass for the right one.
    const Color oldColor(1.0f, 0.0f, 0.0f), newColor(0.0f, 0.0f, 1.0f), tint(0.0f, 1.0f, 0.0f);
    material->SetMainTexture(Plain(oldColor));
    material->SetTexture("_NextTex", Plain(newColor));
    // For the shader that blends to a colour, green is neither of the two pictures, so ending on
    // the new texture by mistake would show. The others get white.
    material->SetColor(GetParam().blendsToColor ? tint : Color::White());
    quad->AddComponent<Render::MeshRenderer>()->SetMaterial(material);
    Engine::GameObject* eye = Engine::GameObject::Create("Eye");
    eye->GetTransform().SetPosition({0.0f, 0.0f, -1.0f});
    auto* camera = eye->AddComponent<Render::Camera>();
    camera->orthographicSize = 5.0f;
    // A negative near plane starts the visible range one unit behind the eye.
    camera->nearClipPlane = -1.0f;
    camera->farClipPlane = 10.0f;

    material->SetFloat("_Progress", 0.0f);
    Engine::Application::RunFrames(1, 1.0f / 60.0f);
    ExpectEverywhere(oldColor, "progress 0");
    // The renderer shares this material, so changing the value and running one more frame redraws
    // the same quad at the other end.
    material->SetFloat("_Progress", 1.0f);
    Engine::Application::RunFrames(1, 1.0f / 60.0f);
    ExpectEverywhere(GetParam().blendsToColor ? tint : newColor, "progress 1");
}

// A new transition shader is covered by adding a case here. The last argument names each test
// after its effect, so effect names must be unique and made of letters, digits or underscores, as
// GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Shaders, TransitionShaderGlTest,
                         ::testing::Values(ShaderCase{"CircleOpening", false}, ShaderCase{"CrossHatch", false},
                                           ShaderCase{"CrossZoom", false}, ShaderCase{"DirectionalWipe", false},
                                           ShaderCase{"DoomScreen", false}, ShaderCase{"Dreamy", false},
                                           ShaderCase{"FadeColor", true}, ShaderCase{"FadeTextureColor", false},
                                           ShaderCase{"FadeTextureFlash", false}, ShaderCase{"FadeTexture", false},
                                           ShaderCase{"LinearBlur", false}, ShaderCase{"Wind", false}),
                         [](const auto& info) { return std::string(info.param.effect); });

} // namespace
} // namespace Brenso::Game::Testing
