#include "game/screens/IndexUI.h"

#include "game/screens/ShowObject.h"
#include "platform/engine/ComponentRegistry.h"

namespace Brenso::Game::Screens {

BRENSO_REGISTER_COMPONENT(IndexUI)

namespace {} // namespace

void IndexUI::Describe(Engine::FieldSet<IndexUI>& f)
{
    f.Field("position", &IndexUI::position)
        .Field("activeObject", &IndexUI::activeObject)
        .Field("deactiveObject", &IndexUI::deactiveObject)
        .Field("selectionObject", &IndexUI::selectionObject)
        .Field("textMesh", &IndexUI::textMesh);
}

void IndexUI::SetActive(bool v)
{
    ShowObject(activeObject, v);
    ShowObject(deactiveObject, !v);
}

void IndexUI::SetSelection(bool v) { ShowObject(selectionObject, v); }

} // namespace Brenso::Game::Screens
