// One player of a room as every member sees it.
#pragma once

#include <cstdint>
#include <string>

namespace Brenso::Rooms {

struct Player {
    std::int32_t number = 0; // from 1 in join order, never reused inside a room
    std::string nickName;
    bool isMaster = false;
    bool isLocal = false;

    bool operator==(const Player&) const = default;
};

} // namespace Brenso::Rooms
