// Player lookup in a room.
#include "platform/rooms/Room.h"

namespace Brenso::Rooms {

const Player* Room::FindPlayer(std::int32_t number) const
{
    for (const auto& p : players)
        if (p.number == number)
            return &p;
    return nullptr;
}

} // namespace Brenso::Rooms
