// Settings of the room client: who the game is, where the name server is, and its time limits.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Brenso::Rooms {

inline constexpr std::uint16_t DefaultNameServerPort = 5100;

struct ClientSettings {
    std::string appId;                 // lobbies are kept apart per application id,
    std::string gameVersion = "1.0.1"; // game version and region
    bool crcCheck = false;             // adds a CRC-32 to every frame; the server answers in kind
    std::string nameServerHost = "127.0.0.1";
    std::uint16_t nameServerPort = DefaultNameServerPort;
    std::uint32_t connectTimeoutMs = 5000; // a connection attempt, and later silence of the server
    std::uint32_t pingTimeoutMs = 2000;    // a region ping that takes longer finishes with...
    std::int32_t pingTimeoutValue = 9999;  // ...this value in milliseconds
};

struct ServerAddress {
    std::string host;
    std::uint16_t port = DefaultNameServerPort;
};

// "HOST:PORT" or "HOST" (default port); empty on a bad port or an empty host.
std::optional<ServerAddress> ParseServerAddress(const std::string& text);

} // namespace Brenso::Rooms
