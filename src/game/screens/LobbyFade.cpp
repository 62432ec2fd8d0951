#include "game/screens/LobbyFade.h"

#include "game/framework/SceneFade.h"

namespace Brenso::Game::Screens {

void LobbyFade::To(Rooms::RoomClient& service, const std::string& sceneName)
{
    // The room service's frame system ends the hold once the new scene's objects have started.
    service.HoldDelivery();
    Transition::SceneFade::To(sceneName);
}

} // namespace Brenso::Game::Screens
