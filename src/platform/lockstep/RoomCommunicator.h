// The lockstep communicator over the room service: lockstep events are raised to the other players
// of the room, reliably or not as the core asks; the sender of what arrives is the number the room service reports.
// A player leaving the room is a player leaving the match.
#pragma once

#include "platform/lockstep/LockstepCommunicator.h"
#include "platform/rooms/RoomClient.h"
#include "platform/rooms/RoomListener.h"
#include "platform/rooms/Subscription.h"

namespace Brenso::Lockstep {

class RoomCommunicator : public LockstepCommunicator, private Rooms::RoomListener {
public:
    explicit RoomCommunicator(Rooms::RoomClient& client);
    ~RoomCommunicator() override;

    void SendToOthers(uint8_t eventCode, const Payload& payload) override;
    void SendToOthersUnreliably(uint8_t eventCode, const Payload& payload) override;
    int RoundTripMs() const override { return client_.RoundTripTime(); }
    void SetReceiver(Receiver receiver) override { receiver_ = std::move(receiver); }
    // The room client delivers from its own pump, once a frame.
    void Poll() override {}
    int LocalPlayerId() const override;

private:
    void OnPlayerLeftRoom(const Rooms::Player& player) override;

    Rooms::RoomClient& client_;
    Rooms::Subscription events_;
    Receiver receiver_;
};

} // namespace Brenso::Lockstep
