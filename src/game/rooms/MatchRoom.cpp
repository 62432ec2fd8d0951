/*
 * Answers questions about the match's room from one client: the one named through Set, or the room
 * service's client when none is named. The room is looked up again on each call, so results follow
 * joins and leaves.
 */
#include "game/rooms/MatchRoom.h"

#include "game/rooms/RoomService.h"

namespace Brenso::Game::Manager {

namespace {
// Not owned: whoever names a client must reset this with Set(nullptr) before destroying it.
Rooms::RoomClient* named = nullptr;
} // namespace

void MatchRoom::Set(Rooms::RoomClient* client) { named = client; }

Rooms::RoomClient& MatchRoom::Client() { return named ? *named : RoomService::Client(); }

const Rooms::Properties* MatchRoom::Properties()
{
    const Rooms::Room* room = Client().CurrentRoom();
    return room ? &room->properties : nullptr;
}

std::optional<int> MatchRoom::IntProperty(const char* key)
{
    const Rooms::Properties* properties = Properties();
    if (!properties)
        return std::nullopt;
    auto found = properties->find(key);
    if (found == properties->end())
        return std::nullopt;
    return found->second.AsInt();
}

} // namespace Brenso::Game::Manager
