// OnlineMatchSetup: brings a scripted client into a two-player room on a room server as the
// screens would: host (create the room as the make-room screen does and wait for a second player)
// or join (random join of a room whose "isp" is false), then the ready handshake of the ready
// room ("EmberkidReady" / "TidelassReady", the role by "pl"), and the scene load of "Level".
#pragma once

#include <iosfwd>
#include <optional>
#include <string>

namespace Brenso::Rooms {
class RoomClient;
}

namespace Brenso::Game::Level {

struct OnlineMatchOptions {
    std::string server;            // HOST:PORT of the name server
    std::optional<int> hostLevel;  // create a room for this level (1..20); else join any
    int timeoutSeconds = 30;
};

class OnlineMatchSetup {
public:
    // Returns true once "Level" is loaded with the match ready to start; false with one line on
    // errors when the server, the room or the other player does not come in time.
    static bool Run(Rooms::RoomClient& room, const OnlineMatchOptions& options, std::ostream& errors);
};

} // namespace Brenso::Game::Level
