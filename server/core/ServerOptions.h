// Options of brenso-server: where it listens, which regions it serves and its time limits.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/rooms/ClientSettings.h"

namespace Brenso::Server {

using LogSink = std::function<void(const std::string& line)>;

struct ServerOptions {
    std::string bindAddress = "127.0.0.1";             // loopback unless told otherwise
    std::uint16_t port = Rooms::DefaultNameServerPort; // the name server; regions follow on port + 1, ...
    std::vector<std::string> regions = {"eu", "us", "asia"};
    std::uint32_t peerTimeoutMs = 10000;       // silence after which a client counts as gone
    std::uint32_t lobbyUpdateIntervalMs = 100; // room-list updates of one lobby are at most this often
    std::size_t maxConnectionsPerHost = 1024;  // per port: the name server and each region
    // Per port and address, half-open ones included: one address can never take a port's slots.
    std::size_t maxConnectionsPerAddress = 32;
    std::uint32_t helloTimeoutMs = 5000;     // from the connection to its hello
    std::uint32_t idleTimeoutMs = 60000;     // after hello, in neither a lobby nor a room, no message
    std::uint32_t handshakeTimeoutMs = 2000; // a transport connection that never completes its handshake
    int offencesBeforeDisconnect = 10;       // malformed, unknown or over-rate messages
    LogSink log;                             // default: standard error
};

// Parses "--port P --regions a,b --bind ADDRESS --peer-timeout-ms N --max-connections N
// --max-per-address N --hello-timeout-ms N --idle-timeout-ms N". On a bad option returns empty
// and writes the reason to error.
std::optional<ServerOptions> ParseServerOptions(const std::vector<std::string>& arguments, std::string& error);

} // namespace Brenso::Server
