/*
 * Works out the object's place from the camera's current position and view size. Apply runs at
 * start and on each late update, so the object follows a camera that moves or a view that changes
 * size.
 */
#include "game/screens/ScreenAnchor.h"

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
    // The factor scales half the view: with the centre at x 0, a width of 16, horizontal -1 and
    // offset.x 0.5, x becomes 0 - 8 + 0.5 = -7.5. The object keeps its own z.
    position.x = centre.x + horizontal * camera->ViewWidth() / 2.0f + offset.x;
    position.y = centre.y + vertical * camera->ViewHeight() / 2.0f + offset.y;
    GetTransform().SetPosition(position);
}

} // namespace Brenso::Game::Screens
