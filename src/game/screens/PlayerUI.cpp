/*
 * Copies the stored nick name into the row's label whenever the component is enabled; a later
 * change to namePlayer shows only once OnEnable runs again.
 */
#include "game/screens/PlayerUI.h"

#include "platform/engine/ComponentRegistry.h"

namespace Brenso::Game::Screens {

BRENSO_REGISTER_COMPONENT(PlayerUI)

void PlayerUI::Describe(Engine::FieldSet<PlayerUI>& f)
{
    f.Field("namePlayer", &PlayerUI::namePlayer).Field("nameTextMesh", &PlayerUI::nameTextMesh);
}

void PlayerUI::OnEnable()
{
    if (Manager::TextMeshObserver* label = nameTextMesh.Get())
        label->SetText(namePlayer);
}

} // namespace Brenso::Game::Screens
