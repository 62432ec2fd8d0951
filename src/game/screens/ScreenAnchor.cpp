#include "game/screens/ScreenAnchor.h"

#include <bit>
#include <cstdint>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"

namespace Brenso::Game::Screens {

BRENSO_REGISTER_COMPONENT(ScreenAnchor)

void ScreenAnchor::Describe(Engine::FieldSet<ScreenAnchor>& f)
{
    f.Field("uiCamera", &ScreenAnchor::uiCamera)
        .Field("horizontal", &ScreenAnchor::horizontal)
        .Field("vertical", &ScreenAnchor::vertical)
        .Field("offset", &ScreenAnchor::offset);
}

void ScreenAnchor::Apply()
{
    Toolkit::ToolkitCamera* camera = uiCamera.Get();
    if (!camera)
        return;
    const Engine::Vector3 centre = camera->GetTransform().Position();
    Engine::Vector3 position = GetTransform().Position();
    const Toolkit::ToolkitCamera::ViewSize& view = camera->View();
    position.x = centre.x + horizontal * view.width / 2.0f + offset.x;
    position.y = centre.y + vertical * view.height / 2.0f + offset.y;
    GetTransform().SetPosition(position);
}

namespace {
// Compared float by float, so the compiler keeps it inline (a memcmp call costs more than the
// comparisons themselves, and every anchor runs this every frame).
bool SameBits(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }
bool SameBits(Engine::Vector2 a, Engine::Vector2 b) { return SameBits(a.x, b.x) && SameBits(a.y, b.y); }
bool SameBits(Engine::Vector3 a, Engine::Vector3 b)
{
    return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z);
}
} // namespace

bool ScreenAnchor::Inputs::SameAs(const Inputs& other) const
{
    return camera == other.camera && cameraVersion == other.cameraVersion && parent == other.parent &&
           parentVersion == other.parentVersion && SameBits(viewWidth, other.viewWidth) &&
           SameBits(viewHeight, other.viewHeight) && SameBits(horizontal, other.horizontal) &&
           SameBits(vertical, other.vertical) && SameBits(offset, other.offset) &&
           SameBits(localPosition, other.localPosition);
}

ScreenAnchor::Inputs ScreenAnchor::CurrentInputs(Toolkit::ToolkitCamera& camera) const
{
    Inputs inputs;
    Engine::Transform& cameraTransform = camera.GetTransform();
    // The version is read after the matrix, which composes it anew when a transform above moved.
    cameraTransform.LocalToWorldMatrix();
    inputs.camera = &cameraTransform;
    inputs.cameraVersion = cameraTransform.WorldVersion();
    const Engine::Transform& own = GetTransform();
    if (const Engine::Transform* parent = own.Parent()) {
        parent->LocalToWorldMatrix();
        inputs.parent = parent;
        inputs.parentVersion = parent->WorldVersion();
    }
    const Toolkit::ToolkitCamera::ViewSize& view = camera.View();
    inputs.viewWidth = view.width;
    inputs.viewHeight = view.height;
    inputs.horizontal = horizontal;
    inputs.vertical = vertical;
    inputs.offset = offset;
    inputs.localPosition = own.LocalPosition();
    return inputs;
}

void ScreenAnchor::LateUpdate()
{
    Toolkit::ToolkitCamera* camera = uiCamera.Get();
    if (!camera) {
        isSettled_ = false;
        return;
    }
    const Inputs before = CurrentInputs(*camera);
    if (isSettled_ && before.SameAs(settled_))
        return;
    Apply();
    // Only a lay-out that moved nothing is known to give the same place again: one that moved
    // the object is checked once more next frame.
    const Engine::Vector3 after = GetTransform().LocalPosition();
    isSettled_ = SameBits(after, before.localPosition);
    settled_ = before;
}

} // namespace Brenso::Game::Screens
