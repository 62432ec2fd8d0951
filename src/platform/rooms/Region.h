// A region the name server offers, with the result of its ping.
#pragma once

#include <cstdint>
#include <string>

namespace Brenso::Rooms {

struct Region {
    std::string code;       // "eu", "us", "asia", ...
    std::uint16_t port = 0; // the region master's port on the name server's host
    std::int32_t ping = 0;  // milliseconds, valid once pingDone
    bool pingDone = false;
};

} // namespace Brenso::Rooms
