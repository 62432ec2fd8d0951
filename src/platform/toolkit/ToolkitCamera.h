// The 2D camera set-up on top of a render camera on the same object: a native resolution, the
// pixels per world unit at that resolution and a zoom factor. The view height in world units is
// native height / (pixels per metre x zoom); the width follows the screen's aspect.
#pragma once

#include <cstdint>

#include "platform/engine/Application.h"
#include "platform/engine/Component.h"
#include "platform/engine/FieldSet.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SameBits.h"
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

    struct ViewSize {
        float width = 0.0f;
        float height = 0.0f;
    };
    // The view's size in world units, worked out again only once the screen, the zoom, the
    // native height or the pixels per metre changed.
    const ViewSize& View() const
    {
        // Compared as stored, so any change at all, -0 or NaN included, counts.
        if (viewKept_ && viewScreenStamp_ == Engine::Application::ScreenStamp() &&
            viewNativeHeight_ == nativeResolutionHeight &&
            Engine::SameBits(viewPixelsPerMeter_, orthographicPixelsPerMeter))
            return view_;
        return RefreshView();
    }
    float ViewHeight() const { return View().height; }
    float ViewWidth() const { return View().width; }

    // The render camera on this object (added when missing), its size set from the values above.
    Render::Camera& GetCamera();
    // Screen pixels (origin bottom-left) at a distance in front of the camera, to world.
    Engine::Vector3 ScreenToWorldPoint(Engine::Vector3 screen);

    void Awake() override;
    void LateUpdate() override;

private:
    void Apply();

    const ViewSize& RefreshView() const;
    // Out of the way of GetCamera, which runs several times a frame and finds its camera kept.
    [[gnu::cold, gnu::noinline]] Render::Camera& FindCamera();

    float zoomFactor_ = 1.0f;
    // What view_ was worked out from; the zoom is a setter's, so its changes clear viewKept_.
    mutable ViewSize view_;
    mutable bool viewKept_ = false;
    mutable std::uint32_t viewScreenStamp_ = 0;
    mutable int viewNativeHeight_ = 0;
    mutable float viewPixelsPerMeter_ = 0.0f;
    bool awake_ = false;
    // The render camera found or added last; looked up again once it is destroyed.
    Engine::Ref<Render::Camera> camera_;
};

} // namespace Brenso::Toolkit
