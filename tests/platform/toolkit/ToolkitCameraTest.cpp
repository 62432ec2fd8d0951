// The toolkit camera sizes the render camera on its object, found once and kept while it lives.
#include "../render/RenderFixture.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/toolkit/ToolkitCamera.h"

namespace Brenso::Toolkit {
namespace {

using Engine::GameObject;

// Adds nothing to the fixture; it gives both tests a suite name of their own while they share
// RenderFixture's setup.
class ToolkitCameraTest : public Render::Testing::RenderFixture {};

TEST_F(ToolkitCameraTest, KeptRenderCameraIsSizedAndReplacedOnceDestroyed)
{
    GameObject* object = GameObject::Create("camera");
    auto* toolkit = object->AddComponent<ToolkitCamera>();
    Render::Camera& first = toolkit->GetCamera();
    EXPECT_EQ(&first, object->GetComponent<Render::Camera>());
    // orthographicSize is half the view's height: 720 / 100 = 7.2, halved to 3.6.
    EXPECT_FLOAT_EQ(first.orthographicSize, 3.6f); // 720 pixels at 100 a metre

    toolkit->SetZoomFactor(2.0f);
    // Read through the old reference with no GetCamera call in between, so SetZoomFactor itself
    // must have resized the camera: 7.2 / 2 / 2 = 1.8.
    EXPECT_FLOAT_EQ(first.orthographicSize, 1.8f) << "the kept camera is sized anew";
    first.orthographicSize = 9.0f;
    EXPECT_FLOAT_EQ(toolkit->GetCamera().orthographicSize, 1.8f) << "every call sizes it";

    // The reference dangles from here on and must not be read again.
    Engine::DestroyImmediate(&first);
    ASSERT_EQ(object->GetComponent<Render::Camera>(), nullptr);
    Render::Camera& second = toolkit->GetCamera();
    EXPECT_EQ(&second, object->GetComponent<Render::Camera>()) << "a destroyed camera is not kept";
    // The zoom of 2 belongs to the toolkit camera, so it outlives the destroyed render camera.
    EXPECT_FLOAT_EQ(second.orthographicSize, 1.8f);
}

// The view's size is kept between changes; each value it is worked out from must drop it.
TEST_F(ToolkitCameraTest, ViewSizeFollowsEachValueItIsWorkedOutFrom)
{
    GameObject* object = GameObject::Create("camera");
    auto* toolkit = object->AddComponent<ToolkitCamera>();
    // Works the size out afresh from the current values. The view is compared exactly, so doing
    // this arithmetic in another order could fail by a rounding step.
    const auto expectView = [&](const char* what) {
        const float height = static_cast<float>(toolkit->nativeResolutionHeight) /
                             (toolkit->orthographicPixelsPerMeter * toolkit->ZoomFactor());
        const float screenHeight = static_cast<float>(Engine::Application::ScreenHeight());
        // At 900 x 1200 with the first values this is 720 / 1200 * 900 / 100 = 5.4, while the
        // height stays 7.2.
        const float width = static_cast<float>(toolkit->nativeResolutionHeight) / screenHeight *
                            static_cast<float>(Engine::Application::ScreenWidth()) /
                            (toolkit->orthographicPixelsPerMeter * toolkit->ZoomFactor());
        EXPECT_EQ(toolkit->ViewHeight(), height) << what;
        EXPECT_EQ(toolkit->ViewWidth(), width) << what;
        EXPECT_FLOAT_EQ(toolkit->GetCamera().orthographicSize, height / 2) << what;
    };
    expectView("at first");
    // The changes add up, so order matters: the last case returns to 1280 x 720 with the new zoom,
    // native height and scale, giving 1080 / 720 * 1280 / (64 * 1.25) = 24 wide and 13.5 high.
    const struct {
        const char* what;
        void (*change)(ToolkitCamera&);
    } cases[] = {
        {"screen resized", [](ToolkitCamera&) { Engine::Application::SetScreenSize(900, 1200); }},
        {"zoomed", [](ToolkitCamera& c) { c.SetZoomFactor(1.25f); }},
        {"native height changed", [](ToolkitCamera& c) { c.nativeResolutionHeight = 1080; }},
        {"pixels per metre changed", [](ToolkitCamera& c) { c.orthographicPixelsPerMeter = 64.0f; }},
        {"screen back to an earlier size", [](ToolkitCamera&) { Engine::Application::SetScreenSize(1280, 720); }},
    };
    for (const auto& c : cases) {
        toolkit->ViewWidth(); // kept from before the change
        c.change(*toolkit);
        expectView(c.what);
    }
}

} // namespace
} // namespace Brenso::Toolkit
