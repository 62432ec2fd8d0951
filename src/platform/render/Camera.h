// An orthographic camera component. It looks along its object's +z axis; `orthographicSize` is
// half the view height in world units. Cameras draw in the order of CameraList(): lower depth
// first, equal depths in the order they were enabled.
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/FieldSet.h"
#include "platform/engine/Matrix4x4.h"
#include "platform/engine/Vector3.h"
#include "platform/render/RenderTexture.h"

namespace Brenso::Render {

enum class CameraClearFlags { SolidColor = 0, Depth = 1, Nothing = 2 };

class Camera : public Engine::Component {
public:
    float orthographicSize = 5.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float depth = 0.0f;
    int cullingMask = -1; // bit n: draw objects on layer n
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Engine::Color backgroundColor{0.0f, 0.0f, 0.0f, 1.0f};

    static void Describe(Engine::FieldSet<Camera>& f);

    ~Camera() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Null: the screen (or the active render texture when rendering by hand).
    RenderTexture* TargetTexture() const { return target_; }
    void SetTargetTexture(RenderTexture* target) { target_ = target; }

    int PixelWidth() const;
    int PixelHeight() const;
    float Aspect() const;

    Engine::Matrix4x4 WorldToCameraMatrix() const;
    Engine::Matrix4x4 ProjectionMatrix() const;
    Engine::Matrix4x4 ViewProjectionMatrix() const { return ProjectionMatrix() * WorldToCameraMatrix(); }

    // Screen pixels (origin bottom-left) and z = distance in front of the camera, to world.
    Engine::Vector3 ScreenToWorldPoint(Engine::Vector3 screen) const;
    Engine::Vector3 WorldToScreenPoint(Engine::Vector3 world) const;
    // Viewport coordinates 0..1.
    Engine::Vector3 ViewportToWorldPoint(Engine::Vector3 viewport) const;

    // Draws the camera once now, into its target texture (or the screen).
    void Render();

    // Called each time the camera has drawn its objects, with its target still bound (overlays
    // such as debug drawing). Not called while the device wants no geometry.
    using PostRender = std::function<void(Camera&)>;
    int AddPostRender(PostRender callback);
    void RemovePostRender(int id);
    void RunPostRender();

    // Enabled cameras on active objects, in drawing order.
    static std::vector<Camera*> CameraList();
    // The same list without a copy, kept until a camera is enabled, disabled, activated,
    // deactivated or given another depth. Valid until the next camera change: a loop that may
    // change cameras (drawing them) iterates CameraList() instead.
    static const std::vector<Camera*>& OrderedCameras();
    // The first camera of the list whose object is tagged "MainCamera", or null.
    static Camera* Main();

private:
    RenderTexture* target_ = nullptr;
    long long enableSerial_ = 0;
    std::vector<std::pair<int, PostRender>> postRender_;
    int nextPostRender_ = 1;
};

} // namespace Brenso::Render
