// Camera projection, screen/world conversion and the camera list order.
#include <functional>

#include "RenderFixture.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"

namespace Brenso::Render {
namespace {

using Engine::GameObject;
using Engine::Vector3;

// Checks cameras against hand-computed points and expected list orders. The projection tests set a
// view size, clip range or target texture and compare the resulting coordinates and sizes. The
// list tests create cameras, change depth, enabled state, activity, parent or tag, and read the
// order and the main camera again after the change. Cameras come from one helper that places them
// at z = -10 unless told otherwise, looking towards larger z.
class CameraTest : public Testing::RenderFixture {
protected:
    static Camera* MakeCamera(const std::string& name, float depth, Vector3 position = {0, 0, -10})
    {
        GameObject* object = GameObject::Create(name);
        object->GetTransform().SetPosition(position);
        Camera* camera = object->AddComponent<Camera>();
        camera->depth = depth;
        return camera;
    }
};

// The tolerance is absolute per component. Floats near 1280 are about 0.00012 apart, so the right
// screen edge has to come out exactly.
void ExpectNear(Vector3 actual, Vector3 expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST_F(CameraTest, ScreenPointsMapOntoTheOrthographicView)
{
    Camera* camera = MakeCamera("main", 0, {2, 3, -10});
    camera->orthographicSize = 5; // 10 units tall on a 1280 x 720 screen: 10 * 16 / 9 wide
    const float halfWidth = 5.0f * 1280.0f / 720.0f;
    struct Case {
        Vector3 screen;
        Vector3 world;
    };
    // Screen points start at the bottom left, and their z is the distance in front of the camera.
    // In the last row 320 is a quarter of the width, so half of halfWidth left of the centre; 540
    // is three quarters of the height, so 3 + 2.5 = 5.5; and distance 4 gives z = -10 + 4 = -6.
    const Case cases[] = {
        {{640, 360, 10}, {2, 3, 0}},
        {{0, 0, 10}, {2 - halfWidth, -2, 0}},
        {{1280, 720, 10}, {2 + halfWidth, 8, 0}},
        {{320, 540, 4}, {2 - halfWidth / 2, 5.5f, -6}},
    };
    for (const Case& c : cases) {
        ExpectNear(camera->ScreenToWorldPoint(c.screen), c.world);
        ExpectNear(camera->WorldToScreenPoint(c.world), c.screen);
    }
}

TEST_F(CameraTest, ProjectionKeepsTheNearToFarRangeInClipSpace)
{
    Camera* camera = MakeCamera("main", 0);
    // A negative near distance puts the plane behind the camera, so the visible range encloses the
    // camera's own position.
    camera->nearClipPlane = -1;
    camera->farClipPlane = 1;
    const auto viewProjection = camera->ViewProjectionMatrix();
    // The camera stands at z = -10: world z -11 is the near plane, -9 the far one.
    EXPECT_NEAR(viewProjection.MultiplyPoint({0, 0, -11}).z, -1.0f, 1e-5f);
    EXPECT_NEAR(viewProjection.MultiplyPoint({0, 0, -9}).z, 1.0f, 1e-5f);
    // The size is not set here, so this also relies on a default half height of 5.
    EXPECT_NEAR(viewProjection.MultiplyPoint({0, 5, -10}).y, 1.0f, 1e-5f);
}

TEST_F(CameraTest, ListRunsByDepthThenEnableOrderAndLeavesOutDisabledCameras)
{
    // Created out of depth order, so creation order alone cannot pass. If not left out, the
    // disabled camera at depth -3 would lead the list and the inactive one at depth 1 would stand
    // before the last.
    Camera* late = MakeCamera("late", 5);
    Camera* firstZero = MakeCamera("firstZero", 0);
    Camera* secondZero = MakeCamera("secondZero", 0);
    Camera* off = MakeCamera("off", -3);
    off->SetEnabled(false);
    Camera* inactive = MakeCamera("inactive", 1);
    inactive->GetGameObject().SetActive(false);
    EXPECT_EQ(Camera::CameraList(), (std::vector<Camera*>{firstZero, secondZero, late}));

    secondZero->GetGameObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(), secondZero);
    Engine::DestroyImmediate(&secondZero->GetGameObject());
    // With no tagged camera left the result is null, although other cameras are still enabled.
    EXPECT_EQ(Camera::Main(), nullptr);
}

// The list is sorted once and kept: every change it depends on, made after a read, must show in
// the next read (a stale list draws cameras in the wrong order or names the wrong main camera).
TEST_F(CameraTest, KeptListFollowsEveryChangeItDependsOn)
{
    Camera* a = MakeCamera("a", 0);
    Camera* b = MakeCamera("b", 1);
    Camera* c = MakeCamera("c", 2);
    GameObject* inactiveParent = GameObject::Create("inactiveParent");
    inactiveParent->SetActive(false);
    struct Step {
        const char* change;
        std::function<void()> apply;
        std::vector<Camera*> expected;
    };
    // The steps build on each other, so their order matters. When a leaves the inactive parent it
    // shares depth 1 with b and is still expected first, although b was enabled later: the stay
    // under that parent must not cost a its place.
    const std::vector<Step> steps = {
        {"nothing", [] {}, {a, b, c}},
        {"depth raised past the others", [&] { a->depth = 3; }, {b, c, a}},
        {"depth equal to another: enable order decides", [&] { a->depth = 1; }, {a, b, c}},
        {"disabled", [&] { b->SetEnabled(false); }, {a, c}},
        {"enabled again: now the latest at its depth", [&] { b->SetEnabled(true); }, {a, b, c}},
        {"object deactivated", [&] { c->GetGameObject().SetActive(false); }, {a, b}},
        {"object activated", [&] { c->GetGameObject().SetActive(true); }, {a, b, c}},
        {"moved under an inactive parent",
         [&] { a->GetTransform().SetParent(&inactiveParent->GetTransform()); },
         {b, c}},
        {"moved out again", [&] { a->GetTransform().SetParent(nullptr); }, {a, b, c}},
        {"added", [&] { MakeCamera("d", -1); }, {}},
    };
    for (const Step& step : steps) {
        Camera::OrderedCameras(); // read before the change, so a kept list exists
        step.apply();
        // An empty expectation skips the check. The added camera has no pointer here to compare
        // with, so it is looked up by name after the loop.
        if (step.expected.empty())
            continue;
        EXPECT_EQ(Camera::OrderedCameras(), step.expected) << step.change;
        EXPECT_EQ(Camera::CameraList(), step.expected) << step.change;
    }
    // This has to be an ASSERT, since calling front() on an empty list is undefined.
    ASSERT_EQ(Camera::OrderedCameras().size(), 4u);
    EXPECT_EQ(Camera::OrderedCameras().front()->GetGameObject().Name(), "d");
    Engine::DestroyImmediate(&Camera::OrderedCameras().front()->GetGameObject());
    EXPECT_EQ(Camera::OrderedCameras(), (std::vector<Camera*>{a, b, c})) << "destroyed";

    // The main camera follows the tag and the order, read after each change.
    EXPECT_EQ(Camera::Main(), nullptr);
    c->GetGameObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(), c);
    b->GetGameObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(), b);
    // Moves b from depth 1 to behind c at depth 2, so the answer changes though no tag did; a
    // stays ahead of both but is untagged and is passed over.
    b->depth = 5;
    EXPECT_EQ(Camera::Main(), c) << "the first tagged camera in drawing order";
    c->GetGameObject().SetTag("Untagged");
    EXPECT_EQ(Camera::Main(), b);
}

TEST_F(CameraTest, TargetTextureGivesThePixelSizeAndAspect)
{
    Camera* camera = MakeCamera("main", 0);
    EXPECT_EQ(camera->PixelWidth(), 1280);
    RenderTexture target(200, 100, 24);
    camera->SetTargetTexture(&target);
    EXPECT_EQ(camera->PixelWidth(), 200);
    // 200 / 100 gives 2, whereas the 1280 x 720 screen would still give about 1.78.
    EXPECT_FLOAT_EQ(camera->Aspect(), 2.0f);
}

} // namespace
} // namespace Brenso::Render
