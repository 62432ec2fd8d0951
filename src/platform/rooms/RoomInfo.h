// One entry of a lobby's room list: only what the creator named as lobby-visible.
#pragma once

#include <cstdint>
#include <string>

#include "platform/rooms/Value.h"

namespace Brenso::Rooms {

struct RoomInfo {
    std::string name; // the service's name of the room, used to join it
    std::uint8_t playerCount = 0;
    std::uint8_t maxPlayers = 0;
    bool isOpen = true;
    Properties properties; // the lobby-visible keys only; never the password

    bool IsFull() const { return maxPlayers != 0 && playerCount >= maxPlayers; }
    bool operator==(const RoomInfo&) const = default;
};

} // namespace Brenso::Rooms
