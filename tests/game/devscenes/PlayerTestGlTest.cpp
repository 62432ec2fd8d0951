// The character prototype scene drawn by real OpenGL (SDL's offscreen driver when there is no
// display): the immediate-mode interface opens with the window, each button is drawn at its place
// with its label inside it and apart from the others, the prototype stands on the ground below
// them, and the screenshot is written.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "game/devscenes/PlayerTest.h"
#include "platform/engine/Application.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/ImageCodec.h"
#include "platform/render/ImmediateGui.h"
#include "platform/render/RenderSystem.h"
#include "tests/support/GlScreenFixture.h"

namespace Brenso::Game::DevScenes {
namespace {

constexpr float Frame = 1.0f / 60.0f;
constexpr Brenso::Testing::ScreenSize Screen{1280, 720, "720p"};

struct Picture {
    std::vector<std::uint8_t> rgba; // rows from the bottom up
    // The pixel at (x, y) counted from the top-left corner.
    const std::uint8_t* At(int x, int y) const
    {
        return &rgba[(static_cast<std::size_t>(Screen.height - 1 - y) * Screen.width + x) * 4];
    }
    bool Bright(int x, int y) const
    {
        const std::uint8_t* p = At(x, y);
        return p[0] > 200 && p[1] > 200 && p[2] > 200;
    }
    // Pixels of the rectangle that differ from the background colour `bg`.
    int Differing(int x0, int y0, int x1, int y1, const std::uint8_t* bg) const
    {
        int count = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const std::uint8_t* p = At(x, y);
                count += (p[0] != bg[0] || p[1] != bg[1] || p[2] != bg[2]) ? 1 : 0;
            }
        return count;
    }
};

class PlayerTestGlTest : public Brenso::Testing::GlScreenFixture {
protected:
    PlayerTestGlTest() : GlScreenFixture(Screen, "brenso-playertest-gl") {}
};

TEST_F(PlayerTestGlTest, TheButtonsAreDrawnOverTheSceneEachReadableAndApart)
{
    ASSERT_TRUE(Render::ImmediateGui::IsOpen());
    ASSERT_TRUE(Engine::SceneManager::LoadSceneNow("PlayerTest"));
    Engine::Application::RunFrames(60, Frame);
    Picture picture{Render::RenderSystem::Instance().ReadScreen()};
    ASSERT_EQ(picture.rgba.size(), static_cast<std::size_t>(Screen.width) * Screen.height * 4);
    const auto file = std::filesystem::path(::testing::TempDir()) / "brenso-playertest.png";
    EXPECT_TRUE(Render::WritePng(file, Screen.width, Screen.height, Render::TextureFormat::RGBA32, picture.rgba));

    // The scene's own background, between the two rows of buttons.
    const std::uint8_t* background = picture.At(640, 160);
    struct Box {
        const char* label;
        int x0, y0, x1, y1;
    };
    std::vector<Box> boxes;
    for (const PlayerTest::Button& button : PlayerTest::Buttons()) {
        SCOPED_TRACE(button.label);
        const int x0 = static_cast<int>(button.x), y0 = static_cast<int>(button.y);
        const int y1 = y0 + static_cast<int>(PlayerTest::BUTTON_HEIGHT);
        // The button's face covers its whole row from its left edge...
        int x1 = x0;
        while (x1 < Screen.width && picture.Differing(x1, y0 + 1, x1 + 1, y1 - 1, background) == y1 - y0 - 2)
            ++x1;
        EXPECT_GE(x1 - x0, static_cast<int>(PlayerTest::BUTTON_WIDTH));
        // ...and its label is drawn inside it, not cut at its right edge.
        int bright = 0, rightmost = x0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (picture.Bright(x, y)) {
                    ++bright;
                    rightmost = std::max(rightmost, x);
                }
        EXPECT_GT(bright, 20);
        EXPECT_LT(rightmost, x1 - 2);
        // Nothing of the button spills below it.
        EXPECT_EQ(picture.Differing(x0, y1 + 1, x1, y1 + 4, background), 0);
        boxes.push_back({button.label, x0, y0, x1, y1});
    }
    for (std::size_t i = 0; i < boxes.size(); ++i)
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
            const Box& a = boxes[i];
            const Box& b = boxes[j];
            EXPECT_TRUE(a.x1 <= b.x0 || b.x1 <= a.x0 || a.y1 <= b.y0 || b.y1 <= a.y0)
                << a.label << " covers " << b.label;
        }

    // The prototype stands in the middle, on the ground, below the buttons.
    EXPECT_GT(picture.Differing(600, 450, 680, 565, background), 1000);
}

} // namespace
} // namespace Brenso::Game::DevScenes
