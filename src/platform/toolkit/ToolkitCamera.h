// The 2D camera set-up on top of a render camera on the same object: a native resolution, the
// pixels per world unit at that resolution and a zoom factor. The view height in world units is
// native height / (pixels per metre x zoom); the width follows the screen's aspect.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/FieldSet.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"

namespace Brenso::Render {
class Camera;
}

namespace Brenso::Toolkit {

class ToolkitCamera : public Engine::Component {
public:
    int nativeResolutionWidth = 1280;
    int nativeResolutionHeight = 720;
    float orthographicPixelsPerMeter = 100.0f;

    static void Describe(Engine::FieldSet<ToolkitCamera>& f);

    float ZoomFactor() const { return zoomFactor_; }
    // Non-positive zooms are ignored.
    void SetZoomFactor(float zoom);

    float ViewHeight() const;
    float ViewWidth() const;

    // The render camera on this object (added when missing), its size set from the values above.
    Render::Camera& GetCamera();
    // Screen pixels (origin bottom-left) at a distance in front of the camera, to world.
    Engine::Vector3 ScreenToWorldPoint(Engine::Vector3 screen);

    void Awake() override;
    void LateUpdate() override;

private:
    void Apply();

    float zoomFactor_ = 1.0f;
    bool awake_ = false;
    // The render camera found or added last; looked up again once it is destroyed.
    Engine::Ref<Render::Camera> camera_;
};

} // namespace Brenso::Toolkit
