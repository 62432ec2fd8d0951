// The room this client is in, as it knows it: the server's view plus its own writes at once.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/rooms/Player.h"
#include "platform/rooms/Value.h"

namespace Brenso::Rooms {

struct Room {
    std::string name;
    std::uint8_t maxPlayers = 0;
    bool isVisible = true;
    bool isOpen = true;
    Properties properties;
    std::vector<Player> players; // sorted by number
    std::int32_t masterNumber = 0;
    std::int32_t localNumber = 0;

    const Player* FindPlayer(std::int32_t number) const;
    std::size_t PlayerCount() const { return players.size(); }
};

} // namespace Brenso::Rooms
