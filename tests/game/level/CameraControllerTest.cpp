// The level camera follows the characters' midpoint inside its box, zooms out as they part and in
// as they meet between its limits, and holds a fixed whole-level view while that is on.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "game/level/CameraController.h"
#include "game/level/LevelBase.h"
#include "game/level/LevelFrame.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/json/JsonDocument.h"
#include "platform/toolkit/ToolkitCamera.h"

using namespace Brenso;
using namespace Brenso::Game::Level;

namespace {

// A level whose unzoomed view is 20 x 10 units; after Init the box is x ±13.6, y -6.2..5 and the
// zoom runs from 10 / 13.6 to 1.6.
class CameraControllerTest : public ::testing::Test {
protected:
    LevelBase* level = nullptr;
    CameraController* controller = nullptr;
    Toolkit::ToolkitCamera* camera = nullptr;
    Engine::GameObject* fire = nullptr;
    Engine::GameObject* water = nullptr;

    void SetUp() override
    {
        // The process id keeps test programs that run side by side out of each other's data
        // folder.
        data_ = std::filesystem::temp_directory_path() / ("brenso-camera-" + std::to_string(::getpid()));
        Engine::ApplicationOptions options;
        options.headless = true;
        options.dataPath = data_;
        Engine::Application::Init(options);
        Engine::GameObject* cameraObject = Engine::GameObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
        camera = cameraObject->AddComponent<Toolkit::ToolkitCamera>();
        controller = cameraObject->AddComponent<CameraController>();
        level = Engine::GameObject::Create("Level")->AddComponent<LevelBase>();
        // The original view size has to be set before Init, which works out the zoom limits and
        // the box from it.
        level->orgCameraWidth = 20.0f;
        level->orgCameraHeight = 10.0f;
        fire = Engine::GameObject::Create("Emberkid");
        water = Engine::GameObject::Create("Tidelass");
        // One entry for each character. The camera needs both, and an emptied entry stands for a
        // character that is dead.
        level->refPlayerList = {Engine::MakeRef(fire), Engine::MakeRef(water)};
        controller->Init();
    }

    void TearDown() override
    {
        // The engine is shut down before its data folder is removed, so nothing can still be using
        // the files.
        Engine::Application::Shutdown();
        std::filesystem::remove_all(data_);
    }

    // The characters d apart, level, centred on x.
    void Place(float d, float x = 0.0f)
    {
        // Both stand at height 0, so d is their true distance. Place(6, 1.5) puts them at x = -1.5
        // and x = 4.5.
        fire->GetTransform().SetPosition({x - d / 2.0f, 0.0f, 0.0f});
        water->GetTransform().SetPosition({x + d / 2.0f, 0.0f, 0.0f});
    }

    Engine::Vector3 CameraPosition() const { return controller->GetTransform().Position(); }

private:
    std::filesystem::path data_;
};

TEST_F(CameraControllerTest, InitSetsTheBoxAndTheClosestZoom)
{
    // Half the unzoomed width is 10, so at zoom 10 / 13.6, about 0.735, half the view is 13.6
    // units wide and just fills the box from side to side.
    EXPECT_FLOAT_EQ(controller->zoomMinFactor, 10.0f / 13.6f);
    EXPECT_FLOAT_EQ(controller->yMin, -6.2f);
    EXPECT_FLOAT_EQ(controller->yMax, 5.0f);
    EXPECT_FLOAT_EQ(controller->xMax, 10.0f / controller->zoomMinFactor);
    EXPECT_FLOAT_EQ(controller->xMin, -controller->xMax);
    EXPECT_FLOAT_EQ(level->ZoomFactor(), 1.6f);
    EXPECT_FLOAT_EQ(camera->ZoomFactor(), 1.6f);
    // The visible width is the original one divided by the zoom: 20 / 1.6 = 12.5.
    EXPECT_FLOAT_EQ(level->cameraWidth, 12.5f);
}

// The two distances are 0.45 and 0.2 of the view diagonal, and one Update changes the zoom by
// 0.006. So 12 apart gives 0.994, 1 apart gives 1.006, and 1.598 would reach 1.604 but is held at
// 1.6.
TEST_F(CameraControllerTest, ZoomStepsOutWhenApartInWhenCloseAndStaysWithinItsLimits)
{
    // At zoom 1 the view diagonal is √500 ≈ 22.36: out beyond 10.06 apart, in below 4.47.
    const float min = 10.0f / 13.6f;
    struct Case {
        const char* what;
        float startZoom;
        float distance;
        float expectedZoom;
    } cases[] = {
        {"far apart: out", 1.0f, 12.0f, 0.994f},
        {"close: in", 1.0f, 1.0f, 1.006f},
        {"between the thresholds: holds", 1.0f, 6.0f, 1.0f},
        {"close at the closest zoom: holds at 1.6", 1.6f, 0.5f, 1.6f},
        {"far at the widest zoom: holds at the minimum", min, 40.0f, min},
        {"just below the closest zoom: clamped to 1.6", 1.598f, 0.5f, 1.6f},
    };
    for (const Case& c : cases) {
        // Each case sets its own starting zoom, so the step taken by the case before it does not
        // add up.
        level->SetZoomFactor(c.startZoom);
        Place(c.distance);
        controller->Update();
        EXPECT_NEAR(level->ZoomFactor(), c.expectedZoom, 1e-5f) << c.what;
        // The level and the camera component each hold a zoom factor, and an update must leave
        // them equal.
        EXPECT_FLOAT_EQ(camera->ZoomFactor(), level->ZoomFactor()) << c.what;
        EXPECT_FLOAT_EQ(level->cameraWidth, 20.0f / level->ZoomFactor()) << c.what;
    }
}

// Each edge that the view passes moves the camera back by half the excess. At y = -2 a view 10
// high reaches -7, which is 0.8 below -6.2, so the camera rises 0.4 to -1.6.
TEST_F(CameraControllerTest, ViewIsClippedToTheBoxEdgeByEdge)
{
    const float xMin = controller->xMin, xMax = controller->xMax;
    struct Case {
        const char* what;
        float width, height;
        Engine::Vector3 centre;
        Engine::Vector3 expected;
    } cases[] = {
        {"inside the box: centred on the midpoint", 20.0f, 10.0f, {1.0f, -0.5f, -10.0f}, {1.0f, -0.5f, -10.0f}},
        // The view would reach 2 units past the left edge: the camera moves back by half of it.
        {"2 past the left edge",
         20.0f,
         10.0f,
         {xMin + 10.0f - 2.0f, 0.0f, -10.0f},
         {xMin + 10.0f - 1.0f, 0.0f, -10.0f}},
        {"2 past the right edge",
         20.0f,
         10.0f,
         {xMax - 10.0f + 2.0f, 0.0f, -10.0f},
         {xMax - 10.0f + 1.0f, 0.0f, -10.0f}},
        {"1 past the top", 20.0f, 10.0f, {0.0f, 1.0f, -10.0f}, {0.0f, 0.5f, -10.0f}},
        {"past the bottom, which has room below the level", 20.0f, 10.0f, {0.0f, -2.0f, -10.0f}, {0.0f, -1.6f, -10.0f}},
        {"wider and taller than the box: the box's centre", 40.0f, 20.0f, {3.0f, 3.0f, -10.0f}, {0.0f, -0.6f, -10.0f}},
    };
    // In the oversized case the pushes from opposite edges add up. At x = 3 a view 40 wide passes
    // the left edge by 3.4 and the right by 9.4, so it moves by (3.4 - 9.4) / 2 = -3 to the
    // centre.
    for (const Case& c : cases) {
        const Engine::Vector3 got = controller->calculateNewCamera(c.width, c.height, c.centre);
        EXPECT_NEAR(got.x, c.expected.x, 1e-4f) << c.what;
        EXPECT_NEAR(got.y, c.expected.y, 1e-4f) << c.what;
        // The clipping works in x and y, and the camera's depth must come through unchanged.
        EXPECT_FLOAT_EQ(got.z, c.expected.z) << c.what;
    }
}

TEST_F(CameraControllerTest, FollowsTheMidpointAndHoldsStillWithoutBothCharacters)
{
    // At zoom 1 a distance of 6 lies between the two thresholds, so the zoom holds and the
    // position can be checked alone.
    level->SetZoomFactor(1.0f);
    Place(6.0f, 1.5f);
    controller->Update();
    EXPECT_NEAR(CameraPosition().x, 1.5f, 1e-5f);
    EXPECT_FLOAT_EQ(CameraPosition().z, -10.0f);

    // A dead character's entry is empty until its revive: no move, no zoom.
    level->refPlayerList[1] = {};
    // Moves the remaining character far off, so a camera that followed it alone would visibly
    // leave 1.5.
    fire->GetTransform().SetPosition({-8.0f, 2.0f, 0.0f});
    controller->Update();
    EXPECT_NEAR(CameraPosition().x, 1.5f, 1e-5f);
    EXPECT_FLOAT_EQ(level->ZoomFactor(), 1.0f);
}

TEST_F(CameraControllerTest, WholeLevelViewHoldsUntilFollowingResumesAtTheCurrentZoom)
{
    // Centred on x = 1, so a camera at x = 0 proves that it is not following.
    Place(6.0f, 1.0f);
    controller->SetCameraFollowsPlayer(false);
    // The zoom changes within the call, while the position waits for the next Update.
    EXPECT_FLOAT_EQ(level->ZoomFactor(), 0.9f);
    EXPECT_FLOAT_EQ(camera->ZoomFactor(), 0.9f);
    controller->Update();
    EXPECT_FLOAT_EQ(CameraPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(CameraPosition().y, 0.0f);
    EXPECT_FLOAT_EQ(CameraPosition().z, -10.0f);

    controller->SetCameraFollowsPlayer(true);
    EXPECT_FLOAT_EQ(CameraPosition().x, 0.0f); // moves only on the next frame
    controller->Update();
    EXPECT_NEAR(CameraPosition().x, 1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(level->ZoomFactor(), 0.9f); // 6 apart is between the thresholds at 0.9
}

// The camera's zoom is reset when anything else changed it, even while the level's zoom holds; a
// camera below another object keeps its depth in the world.
TEST_F(CameraControllerTest, TheCameraTakesTheLevelsZoomAndKeepsItsWorldDepth)
{
    level->SetZoomFactor(1.0f);
    Place(6.0f); // between the thresholds: the zoom holds at 1
    controller->Update();
    camera->SetZoomFactor(1.3f);
    controller->Update();
    EXPECT_FLOAT_EQ(level->ZoomFactor(), 1.0f);
    EXPECT_FLOAT_EQ(camera->ZoomFactor(), 1.0f);

    Engine::GameObject* rig = Engine::GameObject::Create("Rig");
    rig->GetTransform().SetPosition({0.0f, 0.0f, -4.0f});
    controller->GetTransform().SetParent(&rig->GetTransform(), true);
    Place(6.0f, 2.0f);
    controller->Update();
    EXPECT_NEAR(CameraPosition().x, 2.0f, 1e-5f);
    EXPECT_FLOAT_EQ(CameraPosition().z, -10.0f);
}

// Once the map is laid out the level is the box: on wide and low levels and on every screen shape
// the followed view never reaches past the level's edges, wherever the characters stand and
// however far apart (the wall ends there and black shows beyond); the whole-level view shows every
// cell.
TEST_F(CameraControllerTest, OnALaidOutLevelTheViewNeverShowsPastItsEdges)
{
    struct Shape {
        const char* name;
        int rows, cols;
    };
    const Shape levels[] = {{"20 x 32", 20, 32}, {"24 x 40", 24, 40}, {"20 x 53", 20, 53}};
    const float aspects[] = {4.0f / 3.0f, 16.0f / 9.0f, 21.0f / 9.0f};
    for (const Shape& shape : levels)
        for (const float aspect : aspects) {
            const LevelFrame frame = LevelFrame::Of(shape.rows, shape.cols);
            level->widthOfLevel = frame.widthOfLevel;
            level->heightOfLevel = frame.heightOfLevel;
            const float halfW = frame.widthOfLevel.ToFloat() / 2, halfH = frame.heightOfLevel.ToFloat() / 2;
            // The level scene's camera: 720 pixels high at 51.7 pixels a unit.
            level->orgCameraHeight = 720.0f / 51.7f;
            level->orgCameraWidth = level->orgCameraHeight * aspect;
            controller->Init();
            controller->SetCameraFollowsPlayer(true);
            const std::string what = std::string(shape.name) + " at aspect " + std::to_string(aspect);
            // Apart across the whole level (zooming out all the way), then together in each corner.
            const struct {
                Engine::Vector3 a, b;
                int frames;
            } moves[] = {
                {{-halfW, -halfH + 0.5f, 0}, {halfW, halfH, 0}, 400},
                {{-halfW, -halfH, 0}, {-halfW + 1, -halfH, 0}, 60},
                {{halfW, halfH, 0}, {halfW - 1, halfH, 0}, 60},
                {{halfW, -halfH, 0}, {halfW, -halfH + 1, 0}, 60},
                {{-halfW, halfH, 0}, {-halfW, halfH - 1, 0}, 60},
            };
            float widest = 10.0f;
            for (const auto& move : moves) {
                fire->GetTransform().SetPosition(move.a);
                water->GetTransform().SetPosition(move.b);
                for (int f = 0; f < move.frames; ++f) {
                    controller->Update();
                    const Engine::Vector3 at = CameraPosition();
                    const float w = level->cameraWidth / 2, h = level->cameraHeight / 2;
                    ASSERT_GE(at.x - w, -halfW - 1e-3f) << what << ", frame " << f;
                    ASSERT_LE(at.x + w, halfW + 1e-3f) << what << ", frame " << f;
                    ASSERT_GE(at.y - h, -halfH - 1e-3f) << what << ", frame " << f;
                    ASSERT_LE(at.y + h, halfH + 1e-3f) << what << ", frame " << f;
                    EXPECT_FLOAT_EQ(camera->ZoomFactor(), level->ZoomFactor());
                    widest = std::min(widest, level->ZoomFactor());
                }
            }
            // Apart, the view still opened up as far as the level allows.
            EXPECT_NEAR(widest,
                        std::max({controller->zoomMinFactor, level->orgCameraWidth / (2 * halfW),
                                  level->orgCameraHeight / (2 * halfH)}),
                        1e-3f)
                << what;

            controller->SetCameraFollowsPlayer(false);
            EXPECT_FLOAT_EQ(camera->ZoomFactor(), level->ZoomFactor());
            EXPECT_LE(level->ZoomFactor(), 0.9f);
            EXPECT_GE(level->cameraWidth / 2, halfW - 1e-3f) << what << ": the whole-level view cuts the sides";
            EXPECT_GE(level->cameraHeight / 2, halfH - 1e-3f) << what << ": the whole-level view cuts the top";
        }
}

// Where the whole-level view is wider or taller than the level, the wall behind it must go on, or
// the clear colour shows as black strips: on every screen shape, for every shipped level.
TEST(CameraControllerScene, TheWallCoversTheWholeLevelViewOfEveryShippedLevel)
{
    const std::filesystem::path assets = std::filesystem::path(BRENSO_SOURCE_DIR) / "assets";
    const Json::JsonValue scene = Json::JsonDocument::ParseFile(assets / "scenes/Level.json");
    // The wall sprite is 512 pixels at 50 pixels a unit, centred on its object.
    constexpr float half = 512.0f / 50.0f / 2.0f;
    float left = 0, right = 0, bottom = 0, top = 0;
    const Json::JsonValue objects = scene.At("objects");
    for (std::size_t i = 0; i < objects.Size(); ++i) {
        if (!objects.At(i).HasKey("name") || objects.At(i).At("name").AsText() != "Background")
            continue;
        const Json::JsonValue walls = objects.At(i).At("children");
        for (std::size_t w = 0; w < walls.Size(); ++w) {
            const Json::JsonValue at = walls.At(w).At("position");
            left = std::min(left, at.At(0).AsFloat() - half);
            right = std::max(right, at.At(0).AsFloat() + half);
            bottom = std::min(bottom, at.At(1).AsFloat() - half);
            top = std::max(top, at.At(1).AsFloat() + half);
        }
    }
    ASSERT_LT(left, right) << "no wall in the level scene";
    int levels = 0;
    for (int n = 1; n <= 20; ++n) {
        const std::filesystem::path header = assets / "Text" / (std::to_string(n) + ".json");
        if (!std::filesystem::exists(header))
            continue;
        ++levels;
        const Json::JsonValue data = Json::JsonDocument::ParseFile(header);
        const LevelFrame frame = LevelFrame::Of(data.GetInt("row"), data.GetInt("col"));
        const CameraController::LevelSize size{frame.widthOfLevel.ToFloat(), frame.heightOfLevel.ToFloat()};
        for (const float aspect : {4.0f / 3.0f, 16.0f / 9.0f, 21.0f / 9.0f}) {
            const float orgHeight = 720.0f / 51.7f, orgWidth = orgHeight * aspect;
            const float zoom = CameraController::ZoomToShowAll(size, orgWidth, orgHeight);
            const float w = orgWidth / zoom / 2, h = orgHeight / zoom / 2;
            EXPECT_TRUE(-w >= left && w <= right && -h >= bottom && h <= top)
                << "level " << n << " at aspect " << aspect << " shows x ±" << w << ", y ±" << h << " over a wall of x "
                << left << ".." << right << ", y " << bottom << ".." << top;
        }
    }
    EXPECT_GE(levels, 5);
}

} // namespace
