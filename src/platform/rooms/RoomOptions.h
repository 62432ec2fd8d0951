// What a create call asks for. The service names the room.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/rooms/Value.h"

namespace Brenso::Rooms {

struct RoomOptions {
    std::uint8_t maxPlayers = 2; // 0: no limit beyond the service's own cap
    bool isVisible = true;
    bool isOpen = true;
    Properties customProperties;
    std::vector<std::string> lobbyKeys; // the properties the lobby's room list carries
};

} // namespace Brenso::Rooms
