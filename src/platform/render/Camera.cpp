// Orthographic cameras.
#include "platform/render/Camera.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "platform/engine/Application.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/RenderPipeline.h"

namespace Brenso::Render {

// Converts between world, camera and screen space for an orthographic view, and keeps the enabled
// cameras in drawing order. Enabling and disabling edit one shared list and drop the cached order.
// OrderedCameras rebuilds that order when the list, a depth or an activity state has changed, and
// CameraList and Main both read through it. The matrices and point conversions are computed from
// the transform and the public fields on each call, so changes to those take effect at once.
BRENSO_REGISTER_COMPONENT(Camera)

namespace {
// Created on first use, so it is ready however early a camera is enabled. The pointers are not
// owned; each camera has to take itself out.
std::vector<Camera*>& EnabledCameras()
{
    static std::vector<Camera*> cameras;
    return cameras;
}
// Breaks ties between equal depths. It grows with each enabling, so a camera switched off and on
// again goes behind its equals.
long long nextEnableSerial = 1;

// The drawing order, sorted once and reused while nothing it was sorted from changed. Enabling
// and disabling a camera drop it; depth is a plain field and a camera's object may be
// deactivated without the camera hearing of it, so each enabled camera's depth and activity as
// sorted are kept and compared on every read.
struct OrderCache {
    struct Seen {
        std::uint32_t depthBits = 0;
        bool active = false;
    };
    bool valid = false;
    std::vector<Seen> seen; // one per EnabledCameras() entry, same order
    std::vector<Camera*> ordered;
};

OrderCache& Order()
{
    static OrderCache cache;
    return cache;
}

// Compares bits rather than values so that a NaN depth matches itself and does not force a rebuild
// on each read. Zero and negative zero differ here, which costs only an extra sort.
std::uint32_t DepthBits(const Camera& camera) { return std::bit_cast<std::uint32_t>(camera.depth); }

bool StillMatches(const OrderCache& cache, const std::vector<Camera*>& enabled)
{
    // The size test also keeps the index below within both lists.
    if (!cache.valid || cache.seen.size() != enabled.size())
        return false;
    for (std::size_t i = 0; i < enabled.size(); ++i) {
        if (cache.seen[i].depthBits != DepthBits(*enabled[i]) ||
            cache.seen[i].active != enabled[i]->IsActiveAndEnabled())
            return false;
    }
    return true;
}
} // namespace

void Camera::Describe(Engine::FieldSet<Camera>& f)
{
    f.Field("orthographicSize", &Camera::orthographicSize)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("depth", &Camera::depth)
        .Field("cullingMask", &Camera::cullingMask)
        .Field("clearFlags", &Camera::clearFlags)
        .Field("backgroundColor", &Camera::backgroundColor);
}

// Objects torn down without callbacks (an engine reset) must not leave a dangling entry.
Camera::~Camera() { OnDisable(); }

void Camera::OnEnable()
{
    enableSerial_ = nextEnableSerial++;
    EnabledCameras().push_back(this);
    Order().valid = false;
}

// May run repeatedly for one camera, as disabling, OnDestroy and the destructor all come here:
// when the camera is not in the list, nothing is erased.
void Camera::OnDisable()
{
    auto& cameras = EnabledCameras();
    cameras.erase(std::remove(cameras.begin(), cameras.end(), this), cameras.end());
    Order().valid = false;
}

void Camera::OnDestroy() { OnDisable(); }

int Camera::PixelWidth() const { return target_ ? target_->Width() : Engine::Application::ScreenWidth(); }
int Camera::PixelHeight() const { return target_ ? target_->Height() : Engine::Application::ScreenHeight(); }

float Camera::Aspect() const
{
    const int height = PixelHeight();
    // A target without height counts as square, which keeps the projection from dividing by zero
    // or using a meaningless width.
    return height > 0 ? static_cast<float>(PixelWidth()) / static_cast<float>(height) : 1.0f;
}

Engine::Matrix4x4 Camera::WorldToCameraMatrix() const
{
    const Engine::Transform& transform = GetTransform();
    // The inverse of the camera's pose, with a scale of one so that scaling the object does not
    // zoom the view.
    return Engine::Matrix4x4::TRS(transform.Position(), transform.Rotation(), Engine::Vector3::One()).Inverse();
}

Engine::Matrix4x4 Camera::ProjectionMatrix() const
{
    // Camera space looks along +z; depth in [near, far] maps to clip z in [-1, 1].
    const float halfHeight = orthographicSize;
    // The size is half the visible height: 5 at an aspect of 2 shows an area 10 high and 20 wide.
    const float halfWidth = orthographicSize * Aspect();
    const float range = farClipPlane - nearClipPlane;
    Engine::Matrix4x4 projection;
    projection.At(0, 0) = 1.0f / halfWidth;
    projection.At(1, 1) = 1.0f / halfHeight;
    // With near 1 and far 11 the factor is 0.2 and the offset below is -1.2, so depth 1 maps to -1
    // and depth 11 to 1. Equal planes give zeros instead of a division by zero.
    projection.At(2, 2) = range != 0.0f ? 2.0f / range : 0.0f;
    projection.At(2, 3) = range != 0.0f ? -(farClipPlane + nearClipPlane) / range : 0.0f;
    return projection;
}

Engine::Vector3 Camera::ViewportToWorldPoint(Engine::Vector3 viewport) const
{
    const float halfHeight = orthographicSize;
    const float halfWidth = orthographicSize * Aspect();
    // Viewport coordinates run from 0 to 1 and are stretched to -1 to 1, so 0.5 is the centre.
    // With a size of 5 and an aspect of 2, x = 1 gives 10. The z value passes through as the
    // distance in front of the camera.
    const Engine::Vector3 local{(viewport.x * 2.0f - 1.0f) * halfWidth, (viewport.y * 2.0f - 1.0f) * halfHeight,
                                viewport.z};
    const Engine::Transform& transform = GetTransform();
    return Engine::Matrix4x4::TRS(transform.Position(), transform.Rotation(), Engine::Vector3::One())
        .MultiplyPoint3x4(local);
}

Engine::Vector3 Camera::ScreenToWorldPoint(Engine::Vector3 screen) const
{
    return ViewportToWorldPoint(
        {screen.x / static_cast<float>(PixelWidth()), screen.y / static_cast<float>(PixelHeight()), screen.z});
}

// Reverses ScreenToWorldPoint: the returned z is the camera distance that method takes, so a point
// can make the round trip. Nothing is clipped, so points outside the view land outside the pixel
// range.
Engine::Vector3 Camera::WorldToScreenPoint(Engine::Vector3 world) const
{
    const Engine::Vector3 local = WorldToCameraMatrix().MultiplyPoint3x4(world);
    const float halfHeight = orthographicSize;
    const float halfWidth = orthographicSize * Aspect();
    return {(local.x / halfWidth + 1.0f) * 0.5f * static_cast<float>(PixelWidth()),
            (local.y / halfHeight + 1.0f) * 0.5f * static_cast<float>(PixelHeight()), local.z};
}

void Camera::Render() { RenderPipeline::RenderCamera(*this); }

// Returns a copy, which stays valid while the caller enables, disables or reorders cameras.
std::vector<Camera*> Camera::CameraList() { return OrderedCameras(); }

// Hands out the cached list itself. A later call may clear and refill it, so a loop that can
// change cameras should use CameraList.
const std::vector<Camera*>& Camera::OrderedCameras()
{
    OrderCache& cache = Order();
    const std::vector<Camera*>& enabled = EnabledCameras();
    if (StillMatches(cache, enabled))
        return cache.ordered;
    cache.seen.clear();
    cache.ordered.clear();
    for (Camera* camera : enabled) {
        const bool active = camera->IsActiveAndEnabled();
        // Inactive cameras are recorded as well, though not drawn, so that their reactivation is
        // noticed on the next read.
        cache.seen.push_back({DepthBits(*camera), active});
        if (active) {
            cache.ordered.push_back(camera);
        }
    }
    // Lower depths come first and are drawn earlier. Depths 1, 0, 0 with serials 1, 2, 3 give the
    // order 2, 3, 1.
    std::stable_sort(cache.ordered.begin(), cache.ordered.end(), [](const Camera* a, const Camera* b) {
        if (a->depth != b->depth) {
            return a->depth < b->depth;
        }
        return a->enableSerial_ < b->enableSerial_;
    });
    cache.valid = true;
    return cache.ordered;
}

// If several active cameras carry the tag, the one drawn first wins; without one the result is
// null.
Camera* Camera::Main()
{
    for (Camera* camera : OrderedCameras()) {
        if (camera->GetGameObject().CompareTag("MainCamera")) {
            return camera;
        }
    }
    return nullptr;
}

// The returned id is the handle for RemovePostRender. Ids count up and are not reused after a
// removal.
int Camera::AddPostRender(PostRender callback)
{
    postRender_.emplace_back(nextPostRender_, std::move(callback));
    return nextPostRender_++;
}

// An id that is not registered removes nothing.
void Camera::RemovePostRender(int id)
{
    std::erase_if(postRender_, [id](const auto& entry) { return entry.first == id; });
}

void Camera::RunPostRender()
{
    // A callback may remove itself.
    const auto callbacks = postRender_;
    // The loop runs over the copy, so a callback added meanwhile waits for the next run, and one
    // removed by an earlier callback is still called this time.
    for (const auto& [id, callback] : callbacks)
        callback(*this);
}

} // namespace Brenso::Render
