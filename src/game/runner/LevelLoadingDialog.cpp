/*
 * Instantiates the common dialog's template, then sets the loading type on the instance it finds
 * before showing it; a template that does not load or a missing instance is passed over silently.
 */
#include "game/runner/LevelLoadingDialog.h"

#include "game/screens/CommonDialog.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Template.h"

namespace Brenso::Game::Runner {

void LevelLoadingDialog::Open()
{
    if (auto dialog = Engine::Resources::Load<Engine::Template>("Prefab/CommonDialog"))
        Engine::Instantiate(*dialog);
    if (Screens::CommonDialog* dialog = Screens::CommonDialog::Instance()) {
        dialog->typeDialog = Screens::TypeDialog::LoadingGame;
        dialog->ShowLoading();
    }
}

} // namespace Brenso::Game::Runner
