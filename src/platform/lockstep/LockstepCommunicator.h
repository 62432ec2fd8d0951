// How a core talks to the other devices of its match. Events are sent reliably and in order to the
// other active players, except those sent unreliably, which may be lost, doubled or overtake
// others; the receiver is told the sender's player number as the transport knows it. Deliveries happen on the main thread, from Poll or from the transport's own pump.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/lockstep/LockstepMessages.h"

namespace Brenso::Lockstep {

class LockstepCommunicator {
public:
    struct Receiver {
        std::function<void(uint8_t eventCode, PayloadView payload, int senderId)> onEvent;
        std::function<void(int playerId)> onPlayerLeft;
    };

    virtual ~LockstepCommunicator() = default;

    virtual void SendToOthers(uint8_t eventCode, const Payload& payload) = 0;
    // For what the next message makes good when lost: nothing waits for its resend. A transport
    // without the choice sends it reliably.
    virtual void SendToOthersUnreliably(uint8_t eventCode, const Payload& payload) { SendToOthers(eventCode, payload); }
    // The measured round trip of this device's link in ms; 0 when unknown or there is none.
    virtual int RoundTripMs() const { return 0; }
    // Replaces the receiver; an empty receiver drops what arrives.
    virtual void SetReceiver(Receiver receiver) = 0;
    // Delivers whatever has arrived.
    virtual void Poll() {}
    virtual int LocalPlayerId() const = 0;
};

} // namespace Brenso::Lockstep
