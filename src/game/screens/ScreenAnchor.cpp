#include "game/screens/ScreenAnchor.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SameBits.h"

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

using Engine::SameBits;

bool ScreenAnchor::StillSettled(Toolkit::ToolkitCamera& camera) const
{
    // Cheapest first. The count moves with any change to the two watched transforms or to one
    // above them, however far the moves are from here; it stays put while only the game moves.
    if (Engine::Transform::WatchedWorldChanges() != settled_.watchedChanges ||
        !SameBits(horizontal, settled_.horizontal) || !SameBits(vertical, settled_.vertical) ||
        !SameBits(offset, settled_.offset) || &camera.GetTransform() != settled_.camera)
        return false;
    const Toolkit::ToolkitCamera::ViewSize& view = camera.View();
    return SameBits(view.width, settled_.viewWidth) && SameBits(view.height, settled_.viewHeight);
}

ScreenAnchor::Inputs ScreenAnchor::CurrentInputs(Toolkit::ToolkitCamera& camera) const
{
    Inputs inputs;
    // Watched, and their matrices read, before the count: from here on a drop of either bumps it.
    const Engine::Transform& cameraTransform = camera.GetTransform();
    const Engine::Transform& own = GetTransform();
    cameraTransform.WatchWorld();
    own.WatchWorld();
    cameraTransform.LocalToWorldMatrix();
    own.LocalToWorldMatrix();
    inputs.camera = &cameraTransform;
    inputs.watchedChanges = Engine::Transform::WatchedWorldChanges();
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
