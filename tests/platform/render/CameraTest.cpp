// Camera projection, screen/world conversion and the camera list order.
#include "RenderFixture.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"

namespace Brenso::Render {
namespace {

using Engine::GameObject;
using Engine::Vector3;

// Checks the camera's conversions between screen, world and clip space, the ordered camera list,
// and the size taken from a target texture. Tests build their cameras with MakeCamera, which gives
// each its own game object at z = -10 unless another position is passed. Expected values rest on
// the fixture's 1280 x 720 screen.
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

// The tolerance is absolute and serves world units and pixels alike. Near 1280 neighbouring floats
// are about 1.2e-4 apart, so there the value must match exactly.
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
    // Screen z is the distance ahead of the camera: 10 from z = -10 lands on 0, and 4 lands on -6.
    // In the last case x 320 is a quarter of the width, half a halfWidth left of centre, and y 540
    // is three quarters of the height, so 3 + 2.5 = 5.5.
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
    // A negative near distance puts that plane behind the camera, which an orthographic view
    // allows.
    camera->nearClipPlane = -1;
    camera->farClipPlane = 1;
    const auto viewProjection = camera->ViewProjectionMatrix();
    // The camera stands at z = -10: world z -11 is the near plane, -9 the far one.
    EXPECT_NEAR(viewProjection.MultiplyPoint({0, 0, -11}).z, -1.0f, 1e-5f);
    EXPECT_NEAR(viewProjection.MultiplyPoint({0, 0, -9}).z, 1.0f, 1e-5f);
    // The size is left at its default here, so y = 5 reaching the top edge shows a default half
    // height of 5.
    EXPECT_NEAR(viewProjection.MultiplyPoint({0, 5, -10}).y, 1.0f, 1e-5f);
}

TEST_F(CameraTest, ListRunsByDepthThenEnableOrderAndLeavesOutDisabledCameras)
{
    Camera* late = MakeCamera("late", 5);
    Camera* firstZero = MakeCamera("firstZero", 0);
    Camera* secondZero = MakeCamera("secondZero", 0);
    // Depth -3 would come first in the list if this camera were enabled.
    Camera* off = MakeCamera("off", -3);
    off->SetEnabled(false);
    Camera* inactive = MakeCamera("inactive", 1);
    inactive->GetGameObject().SetActive(false);
    EXPECT_EQ(Camera::CameraList(), (std::vector<Camera*>{firstZero, secondZero, late}));

    secondZero->GetGameObject().SetTag("MainCamera");
    // Main goes by the tag, not by the list order, where firstZero stands ahead.
    EXPECT_EQ(Camera::Main(), secondZero);
    Engine::DestroyImmediate(&secondZero->GetGameObject());
    // Other cameras are still listed, but none carries the tag, so there is no fallback to them.
    EXPECT_EQ(Camera::Main(), nullptr);
}

TEST_F(CameraTest, TargetTextureGivesThePixelSizeAndAspect)
{
    Camera* camera = MakeCamera("main", 0);
    EXPECT_EQ(camera->PixelWidth(), 1280);
    RenderTexture target(200, 100, 24);
    camera->SetTargetTexture(&target);
    EXPECT_EQ(camera->PixelWidth(), 200);
    EXPECT_FLOAT_EQ(camera->Aspect(), 2.0f);
}

} // namespace
} // namespace Brenso::Render
