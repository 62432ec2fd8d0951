// The room the level scene's match plays in. The level, its lockstep manager and the HUD read it
// here, so all three always see the same room. A driver that brings its own client (the level
// runners, a test) names it; otherwise it is the game's room service client, in which the lobby
// and the single-play pages made the room.
#pragma once

#include <optional>

#include "platform/rooms/RoomClient.h"

namespace Brenso::Game::Manager {

class MatchRoom {
public:
    // Null goes back to the room service client.
    static void Set(Rooms::RoomClient* client);
    static Rooms::RoomClient& Client();

    // Single play is the room service's offline mode.
    static bool IsSinglePlay() { return Client().IsOfflineMode(); }
    static bool IsMasterClient() { return Client().IsMasterClient(); }
    // The current room's custom properties; null outside a room.
    static const Rooms::Properties* Properties();
    // An integer room property; empty outside a room, when absent or of another kind.
    static std::optional<int> IntProperty(const char* key);
};

} // namespace Brenso::Game::Manager
