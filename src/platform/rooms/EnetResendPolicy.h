// How long a connection waits on reliable packets that go unanswered. ENet doubles a packet's
// resend timeout after every loss without bound, so a few losses in a row on a bad second push
// the next resend many seconds out and the connection is dropped though the line came back at
// once. Here the resend timeout stops growing at a bound, and the connection is given up only
// after its timeout of silence.
#pragma once

#include <cstdint>

struct _ENetPeer;

namespace Brenso::Rooms {

class EnetResendPolicy {
public:
    // Resends come at least this often, or every two round trips on a slower line.
    static constexpr std::uint32_t MaxResendTimeoutMs = 500;

    // For a connected peer: given up after minimumMs of unanswered resends, at the latest after
    // maximumMs of silence.
    static void SetTimeouts(_ENetPeer* peer, std::uint32_t minimumMs, std::uint32_t maximumMs);
    // Caps the resend timeout of every reliable packet in flight; call after each service.
    static void CapResends(_ENetPeer* peer);
};

} // namespace Brenso::Rooms
