// Toolkit camera sizing.
#include "platform/toolkit/ToolkitCamera.h"

#include "platform/engine/Application.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"

namespace Brenso::Toolkit {

BRENSO_REGISTER_COMPONENT(ToolkitCamera)

void ToolkitCamera::Describe(Engine::FieldSet<ToolkitCamera>& f)
{
    f.Field("nativeResolutionWidth", &ToolkitCamera::nativeResolutionWidth)
        .Field("nativeResolutionHeight", &ToolkitCamera::nativeResolutionHeight)
        .Field("orthographicPixelsPerMeter", &ToolkitCamera::orthographicPixelsPerMeter)
        .Custom("zoomFactor", [](const Json::JsonValue& value, ToolkitCamera& self, const Engine::ReferenceResolver&) {
            // Goes through the setter so a zoom of zero or less in the scene file leaves the
            // current one in place.
            self.SetZoomFactor(value.As<float>());
        });
}

void ToolkitCamera::SetZoomFactor(float zoom)
{
    // NaN fails this test too and is ignored.
    if (zoom > 0.0f) {
        if (zoom != zoomFactor_)
            viewKept_ = false;
        zoomFactor_ = zoom;
        Apply();
    }
}

const ToolkitCamera::ViewSize& ToolkitCamera::RefreshView() const
{
    const float pixels = orthographicPixelsPerMeter * zoomFactor_;
    // With the defaults, 720 / (100 x 1) gives 7.2 units; zoom 2 halves that to 3.6.
    view_.height = static_cast<float>(nativeResolutionHeight) / pixels;
    const float screenHeight = static_cast<float>(Engine::Application::ScreenHeight());
    // A screen without height would divide by zero, so the view becomes square. Otherwise a
    // 1920x1080 screen gives 720 / 1080 * 1920 / 100 = 12.8 units.
    view_.width = screenHeight <= 0.0f ? view_.height
                                       : static_cast<float>(nativeResolutionHeight) / screenHeight *
                                             static_cast<float>(Engine::Application::ScreenWidth()) / pixels;
    viewKept_ = true;
    viewScreenStamp_ = Engine::Application::ScreenStamp();
    viewNativeHeight_ = nativeResolutionHeight;
    viewPixelsPerMeter_ = orthographicPixelsPerMeter;
    return view_;
}

Render::Camera& ToolkitCamera::GetCamera()
{
    Render::Camera* camera = camera_.Get();
    if (camera == nullptr)
        camera = &FindCamera();
    // The orthographic size is half the view height, 3.6 for a view of 7.2. It is written on every
    // call, so a size set directly on the render camera does not last.
    camera->orthographicSize = ViewHeight() * 0.5f;
    return *camera;
}

Render::Camera& ToolkitCamera::FindCamera()
{
    Render::Camera* camera = GetGameObject().GetOrAddComponent<Render::Camera>();
    camera_ = camera;
    return *camera;
}

Engine::Vector3 ToolkitCamera::ScreenToWorldPoint(Engine::Vector3 screen)
{
    return GetCamera().ScreenToWorldPoint(screen);
}

void ToolkitCamera::Awake()
{
    awake_ = true;
    Apply();
}

// The public fields and the screen can change without a setter call, so the size is applied again
// each frame.
void ToolkitCamera::LateUpdate() { Apply(); }

void ToolkitCamera::Apply()
{
    // Fields are read before the object wakes; the camera is sized once it has.
    if (awake_) {
        // Called for its side effect of finding and sizing the camera.
        GetCamera();
    }
}

} // namespace Brenso::Toolkit
