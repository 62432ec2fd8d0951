#include "platform/rooms/EnetResendPolicy.h"

#include <algorithm>

#include <enet/enet.h>

namespace Brenso::Rooms {

namespace {
// ENet gives up once 2^(attempts - 1) reaches this (and the minimum has passed): with capped
// resend timeouts that is a dozen unanswered resends in a row, not five.
constexpr std::uint32_t AttemptLimit = 4096;
} // namespace

void EnetResendPolicy::SetTimeouts(ENetPeer* peer, std::uint32_t minimumMs, std::uint32_t maximumMs)
{
    enet_peer_timeout(peer, AttemptLimit, minimumMs, std::max(minimumMs, maximumMs));
}

void EnetResendPolicy::CapResends(ENetPeer* peer)
{
    if (peer->state != ENET_PEER_STATE_CONNECTED)
        return;
    const std::uint32_t cap = std::max(MaxResendTimeoutMs, 2 * peer->roundTripTime);
    for (ENetListIterator it = enet_list_begin(&peer->sentReliableCommands);
         it != enet_list_end(&peer->sentReliableCommands); it = enet_list_next(it)) {
        auto* command = reinterpret_cast<ENetOutgoingCommand*>(it);
        command->roundTripTimeout = std::min(command->roundTripTimeout, cap);
    }
}

} // namespace Brenso::Rooms
