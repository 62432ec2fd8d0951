/*
 * Turns a level index into an item's look and number, resetting the selection mark each time so a
 * reused item keeps none from the level it showed before.
 */
#include "game/screens/IndexUI.h"

#include "game/screens/ShowObject.h"
#include "platform/engine/ComponentRegistry.h"

namespace Brenso::Game::Screens {

BRENSO_REGISTER_COMPONENT(IndexUI)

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

// A negative index is stored but leaves looks, mark and label as they were. With unlockedPosition
// 4, index 4 shows unlocked as "5" and index 5 locked as "6".
void IndexUI::ShowLevel(int shownPosition, int unlockedPosition)
{
    position = shownPosition;
    if (shownPosition < 0)
        return;
    SetSelection(false);
    SetActive(unlockedPosition >= shownPosition);
    if (Manager::TextMeshObserver* label = textMesh.Get())
        label->SetText(std::to_string(shownPosition + 1));
}

} // namespace Brenso::Game::Screens
