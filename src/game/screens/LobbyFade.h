// The fade from one lobby screen to the next. The room service holds its notices and remote calls
// from the start of the fade until the next screen has started, so what arrives during the second
// of the fade (a joiner entering the room, a ready mark) reaches the screen that handles it.
#pragma once

#include <string>

#include "platform/rooms/RoomClient.h"

namespace Brenso::Game::Screens {

class LobbyFade {
public:
    static void To(Rooms::RoomClient& service, const std::string& sceneName);
};

} // namespace Brenso::Game::Screens
