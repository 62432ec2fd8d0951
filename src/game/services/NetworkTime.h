// One blocking SNTP query: a 48-byte client request over IPv4 UDP, the server's transmit
// timestamp read from the answer. Every failure (resolution, send, receive, time-out, short
// answer) is thrown to the caller.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace Brenso::Game::Manager {

class NetworkTime {
public:
    // Stored-settings keys of the time server and their defaults.
    static constexpr const char* HostKey = "NETWORK_TIME_HOST";
    static constexpr const char* PortKey = "NETWORK_TIME_PORT";
    static constexpr const char* DefaultHost = "pool.ntp.org";
    static constexpr int DefaultPort = 123;

    struct Server {
        std::string host = DefaultHost;
        std::uint16_t port = DefaultPort;
        std::chrono::milliseconds receiveTimeout{3000};
    };

    // The server named by the stored settings.
    static Server ConfiguredServer();
    static std::chrono::system_clock::time_point Query(const Server& server);

    // Milliseconds since 1900-01-01 00:00 UTC of an NTP timestamp (whole seconds, 2^-32 fraction).
    static std::uint64_t TimestampMilliseconds(std::uint32_t seconds, std::uint32_t fraction);
    static std::chrono::system_clock::time_point FromMillisecondsSince1900(std::uint64_t milliseconds);
};

} // namespace Brenso::Game::Manager
