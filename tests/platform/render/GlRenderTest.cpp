// Real OpenGL drawing through a hidden window: SDL's offscreen driver (Mesa) when no display is
// given, the display otherwise. Checks read-back pixels of a tiny scene.
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "DriverLeakGuard.h"
#include "RenderFixture.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Drawable.h"
#include "platform/render/RenderPipeline.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SortingLayers.h"
#include "tests/support/ProcessTempPath.h"

namespace Brenso::Render {
namespace {

using Engine::Color;
using Engine::GameObject;

// A flat-coloured rectangle from (x0, y0) to (x1, y1) in world units.
class ColorRect : public Drawable {
public:
    float x0 = 0, y0 = 0, x1 = 1, y1 = 1;
    Color color = Color::White();
    void Draw(SpriteBatch& batch) override
    {
        // Corners run bottom-left, top-left, top-right, bottom-right. The coordinates go in as
        // they are; the object's transform plays no part, so moving the object does not move the
        // rectangle.
        const GpuVertex corners[4] = {MakeVertex({x0, y0, 0}, 0, 0, color), MakeVertex({x0, y1, 0}, 0, 1, color),
                                      MakeVertex({x1, y1, 0}, 1, 1, color), MakeVertex({x1, y0, 0}, 1, 0, color)};
        // Both pointers are null for every rectangle and the colour sits in the vertices, so
        // differently coloured rectangles on one layer can share a draw call.
        batch.AddQuad(nullptr, nullptr, SortingLayers::OrderOf(SortingLayerName()), corners);
    }
};

// Runs the engine with a real OpenGL device behind a hidden 160 x 120 window and one camera that
// clears to blue. World (0, 0) falls on pixel (80, 60), and pixel rows count upwards from the
// bottom.
class GlRenderTest : public ::testing::Test {
protected:
    // As a member it exists before SetUp loads the driver and until after TearDown, so it covers
    // all driver allocations in between.
    Testing::DriverLeakGuard driverLeaks_;
    void SetUp() override
    {
        if (std::getenv("DISPLAY") == nullptr) {
            // The last argument 0 keeps a driver already chosen in the environment.
            setenv("SDL_VIDEODRIVER", "offscreen", 0);
        }
        Engine::Log::SetQuiet(true);
        Engine::ApplicationOptions options;
        options.headless = false;
        options.assetRoots = {std::string(BRENSO_SOURCE_DIR) + "/assets"};
        options.dataPath = Brenso::Testing::ProcessTempPath("brenso-gl-data");
        options.screenWidth = 160;
        options.screenHeight = 120;
        Engine::Application::Init(options);
        RenderOptions renderOptions;
        renderOptions.hiddenWindow = true;
        // Skipping here leaves out the test body, but TearDown still runs, so Stop is also called
        // after a failed start.
        if (!RenderSystem::Instance().Start(renderOptions)) {
            GTEST_SKIP() << "no OpenGL context on this machine";
        }
        GameObject* cameraObject = GameObject::Create("camera");
        cameraObject->GetTransform().SetPosition({0, 0, -10});
        camera_ = cameraObject->AddComponent<Camera>();
        camera_->orthographicSize = 6; // 16 x 12 units on 160 x 120 pixels: 10 pixels a unit
        camera_->backgroundColor = Color(0, 0, 1, 1);
    }
    void TearDown() override
    {
        // The render system stops while the engine is still up, the reverse of the start order.
        RenderSystem::Instance().Stop();
        Engine::Application::Shutdown();
        Engine::Log::SetQuiet(false);
    }

    ColorRect* AddRect(float x0, float y0, float x1, float y1, Color color)
    {
        auto* rect = GameObject::Create("rect")->AddComponent<ColorRect>();
        rect->x0 = x0, rect->y0 = y0, rect->x1 = x1, rect->y1 = y1, rect->color = color;
        return rect;
    }

    static Color PixelAt(const std::vector<std::uint8_t>& rgba, int width, int x, int y)
    {
        // Four bytes a pixel, row after row: pixel (20, 20) at width 160 starts at byte (20 * 160
        // + 20) * 4 = 12880.
        const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
        return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
    }

    // Allows about 5 of 255 steps per channel for rounding in the driver. Alpha is not compared.
    static void ExpectColor(Color actual, Color expected)
    {
        EXPECT_NEAR(actual.r, expected.r, 0.02f);
        EXPECT_NEAR(actual.g, expected.g, 0.02f);
        EXPECT_NEAR(actual.b, expected.b, 0.02f);
    }

    Camera* camera_ = nullptr;
};

TEST_F(GlRenderTest, DrawsQuadsOverTheClearColourInSortingOrder)
{
    AddRect(-8, -6, 0, 0, Color(1, 0, 0, 1));                  // lower-left quarter red
    ColorRect* top = AddRect(-2, -2, 2, 2, Color(0, 1, 0, 1)); // green square over the middle
    top->SetSortingOrder(1);
    RenderPipeline::RenderFrame();
    const auto pixels = RenderSystem::Instance().ReadScreen();
    // Pixel (20, 20) is world (-6, -4), inside the red rectangle only. Pixel (78, 58) is (-0.2,
    // -0.2), where both overlap and the higher order wins. Pixel (150, 110) is (7, 5), outside
    // both, so the clear colour shows.
    ExpectColor(PixelAt(pixels, 160, 20, 20), Color(1, 0, 0, 1));
    ExpectColor(PixelAt(pixels, 160, 78, 58), Color(0, 1, 0, 1));
    ExpectColor(PixelAt(pixels, 160, 150, 110), Color(0, 0, 1, 1));
    // The two sorting orders do not split the batch, since layer and texture are the same.
    EXPECT_EQ(RenderPipeline::FrameDrawCalls(), 1);
}

TEST_F(GlRenderTest, CameraRendersIntoATargetThatTextureReadPixelsCopies)
{
    AddRect(-8, -6, 8, 6, Color(1, 1, 0, 1));
    RenderTexture target(32, 16, 24);
    camera_->SetTargetTexture(&target);
    camera_->Render();
    // ReadPixels copies from the active render texture, so the target has to be made active first.
    RenderTexture::SetActive(&target);
    Texture copy(32, 16, TextureFormat::RGB24, "copy");
    copy.ReadPixels({0, 0, 32, 16}, 0, 0);
    RenderTexture::SetActive(nullptr);
    // The target is twice as wide as tall, so the view is 24 x 12 units and the rectangle covers
    // only the middle 16. Pixel (16, 8) is at the centre, well inside it.
    ExpectColor(copy.GetPixel(16, 8), Color(1, 1, 0, 1));
}

TEST_F(GlRenderTest, ScreenshotIsWrittenAfterTheRequestedFramesAndQuits)
{
    AddRect(0, 0, 8, 6, Color(1, 1, 1, 1)); // upper-right quarter white
    const auto file = std::filesystem::path(::testing::TempDir()) / "brenso-gl-shot.png";
    // A file left by an earlier run would fail the check that nothing exists after the first
    // frame.
    std::filesystem::remove(file);
    RenderSystem::Instance().RequestScreenshot(file, 2);
    Engine::Application::RunFrames(1, 1.0f / 60);
    EXPECT_FALSE(std::filesystem::exists(file));
    Engine::Application::RunFrames(1, 1.0f / 60);
    ASSERT_TRUE(RenderSystem::Instance().ScreenshotWritten());
    EXPECT_TRUE(Engine::Application::IsQuitting());
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto shot = Texture::FromBytes(bytes, "shot");
    // Pixel (140, 100) is world (6, 4), inside the white rectangle; (20, 20) is (-6, -4), where
    // only the clear colour is.
    ExpectColor(shot->GetPixel(140, 100), Color(1, 1, 1, 1));
    ExpectColor(shot->GetPixel(20, 20), Color(0, 0, 1, 1));
    std::filesystem::remove(file);
}

} // namespace
} // namespace Brenso::Render
