// The physics debug view over a level as a player would see it: the pulley fixture level in a
// real OpenGL window (SDL's offscreen driver when there is no display) with the debug view on the
// level's camera. The screenshot shows the static ground's outlines in the view's static colour
// and the pulley's joint lines in its joint colour, and the pulley's wheels drawn above its rope.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "game/level/LevelBase.h"
#include "game/model/Pulley.h"
#include "game/model/physics/PhysicsDebugDrawComponent.h"
#include "game/runner/LevelRunner.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/lines/WideLine.h"
#include "platform/render/ImageCodec.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderPipeline.h"
#include "platform/render/RenderSystem.h"
#include "platform/toolkit/BaseSprite.h"
#include "tests/support/GlScreenFixture.h"

namespace Brenso::Game {
namespace {

constexpr Brenso::Testing::ScreenSize Screen{1280, 720, "720p"};

// Pixels within `tolerance` of the colour in each channel.
int CountColour(const std::vector<std::uint8_t>& rgba, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                int tolerance = 6)
{
    int count = 0;
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4)
        count += std::abs(rgba[i] - r) <= tolerance && std::abs(rgba[i + 1] - g) <= tolerance &&
                         std::abs(rgba[i + 2] - b) <= tolerance
                     ? 1
                     : 0;
    return count;
}

class PhysicsDebugDrawGlTest : public Brenso::Testing::GlScreenFixture {
protected:
    PhysicsDebugDrawGlTest() : GlScreenFixture(Screen, "brenso-debugdraw-gl") {}
};

TEST_F(PhysicsDebugDrawGlTest, TheLevelsShapesAndJointsAreDrawnOverItAndTheWheelsOverTheRope)
{
    // The view goes on the level's camera as the level scene loads.
    const int loaded = Engine::SceneManager::AddSceneLoaded([](const std::string& scene) {
        if (scene != "Level")
            return;
        if (Engine::GameObject* camera = Engine::GameObject::Find("Main Camera"))
            camera->AddComponent<Model::PhysicsDebugDrawComponent>();
    });
    const std::filesystem::path shot = std::filesystem::path(::testing::TempDir()) / "brenso-debugdraw-level.png";
    std::filesystem::remove(shot);
    Render::RenderSystem::Instance().RequestScreenshot(shot, 150, false);
    Runner::LevelRunOptions options;
    options.level = 3;
    options.maxTicks = 150;
    options.assetRoots.push_back(std::string(BRENSO_TEST_DIR) + "/fixtures-hanging");
    std::ostringstream out, errors;
    ASSERT_EQ(Runner::LevelRunner::Run(options, out, errors), 0) << errors.str();
    Engine::SceneManager::RemoveSceneLoaded(loaded);
    ASSERT_TRUE(Render::RenderSystem::Instance().ScreenshotWritten());

    std::ifstream file(shot, std::ios::binary);
    const std::string png((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const Render::DecodedImage picture = Render::DecodeImage(png);
    ASSERT_EQ(picture.width, Screen.width);
    const std::vector<std::uint8_t>& rgba = picture.rgba;
    // The world's colours for static bodies' outlines and for joints.
    EXPECT_GT(CountColour(rgba, 128, 230, 128), 2000) << "static outlines";
    EXPECT_GT(CountColour(rgba, 128, 204, 204), 100) << "joint lines";

    // The level is still standing: the camera draws each wheel after the rope.
    Engine::GameObject* cameraObject = Engine::GameObject::Find("Main Camera");
    ASSERT_NE(cameraObject, nullptr);
    const std::vector<Render::Drawable*> order =
        Render::RenderPipeline::VisibleDrawables(*cameraObject->GetComponent<Render::Camera>());
    Model::Pulley* pulley = nullptr;
    for (Model::BaseObject* piece : Level::LevelBase::Instance()->listOfObj)
        if (auto* found = dynamic_cast<Model::Pulley*>(piece))
            pulley = found;
    ASSERT_TRUE(pulley && pulley->ropeLine);
    const auto at = [&](const Render::Drawable* drawable) {
        return std::find(order.begin(), order.end(), drawable) - order.begin();
    };
    const auto rope = at(pulley->ropeLine->GetGameObject().GetComponent<Render::MeshRenderer>());
    ASSERT_LT(rope, static_cast<long>(order.size()));
    for (const auto* wheel : {&pulley->anchor1, &pulley->anchor2}) {
        const auto drawn = at((*wheel)->GetComponent<Toolkit::BaseSprite>());
        ASSERT_LT(drawn, static_cast<long>(order.size()));
        EXPECT_GT(drawn, rope) << (*wheel)->Name() << " is drawn under the rope";
    }
}

} // namespace
} // namespace Brenso::Game
