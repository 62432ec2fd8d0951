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

bool ScreenAnchor::StillSettled(Toolkit::ToolkitCamera& camera) const
{
    // Cheapest first; a version is read after its matrix, which composes anew (and so changes
    // the version) when that transform or one above it moved.
    if (!SameBits(horizontal, settled_.horizontal) || !SameBits(vertical, settled_.vertical) ||
        !SameBits(offset, settled_.offset))
        return false;
    const Engine::Transform& own = GetTransform();
    own.LocalToWorldMatrix();
    if (own.WorldVersion() != settled_.ownVersion)
        return false;
    const Engine::Transform& cameraTransform = camera.GetTransform();
    if (&cameraTransform != settled_.camera)
        return false;
    cameraTransform.LocalToWorldMatrix();
    if (cameraTransform.WorldVersion() != settled_.cameraVersion)
        return false;
    const Toolkit::ToolkitCamera::ViewSize& view = camera.View();
    return SameBits(view.width, settled_.viewWidth) && SameBits(view.height, settled_.viewHeight);
}

ScreenAnchor::Inputs ScreenAnchor::CurrentInputs(Toolkit::ToolkitCamera& camera) const
{
    Inputs inputs;
    const Engine::Transform& cameraTransform = camera.GetTransform();
    cameraTransform.LocalToWorldMatrix();
    inputs.camera = &cameraTransform;
    inputs.cameraVersion = cameraTransform.WorldVersion();
    const Engine::Transform& own = GetTransform();
    own.LocalToWorldMatrix();
    inputs.ownVersion = own.WorldVersion();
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
    if (isSettled_ && StillSettled(*camera))
        return;
    const Inputs before = CurrentInputs(*camera);
    Apply();
    // Only a lay-out that moved nothing is known to give the same place again: one that moved
    // the object is checked once more next frame.
    const Engine::Vector3 after = GetTransform().LocalPosition();
    isSettled_ = SameBits(after, before.localPosition);
    settled_ = before;
}

} // namespace Brenso::Game::Screens
