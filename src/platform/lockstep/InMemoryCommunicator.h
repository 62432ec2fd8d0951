// Two communicators joined in one process, for tests and tools that run two cores side by side.
// What one end sends waits in the other's inbox until that end polls; an end without a receiver
// drops what it polls, as a device that is still loading would.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <utility>

#include "platform/lockstep/LockstepCommunicator.h"

namespace Brenso::Lockstep {

class InMemoryCommunicator : public LockstepCommunicator {
public:
    static std::pair<std::unique_ptr<InMemoryCommunicator>, std::unique_ptr<InMemoryCommunicator>>
    MakePair(int firstPlayerId, int secondPlayerId);

    ~InMemoryCommunicator() override;

    void SendToOthers(uint8_t eventCode, const Payload& payload) override;
    // Goes through unless the loss rule set below drops it.
    void SendToOthersUnreliably(uint8_t eventCode, const Payload& payload) override;
    int RoundTripMs() const override { return roundTripMs_; }
    void SetReceiver(Receiver receiver) override;
    void Poll() override;
    int LocalPlayerId() const override { return playerId_; }

    // This end leaves the match: the other end hears of it at its next poll and nothing more
    // travels in either direction.
    void Leave();
    size_t Pending() const;
    // Tests of a bad network: drop(n) is asked for the n-th unreliable message this end sends.
    void SetUnreliableLoss(std::function<bool(int)> drop) { drop_ = std::move(drop); }
    void SetRoundTripMs(int ms) { roundTripMs_ = ms; }

private:
    struct Shared;
    struct Item {
        bool left = false;
        uint8_t eventCode = 0;
        Payload payload;
        int senderId = 0;
    };
    InMemoryCommunicator(std::shared_ptr<Shared> shared, int side, int playerId);

    std::shared_ptr<Shared> shared_;
    int side_;
    int playerId_;
    Receiver receiver_;
    std::function<bool(int)> drop_;
    int unreliableSent_ = 0;
    int roundTripMs_ = 0;
};

} // namespace Brenso::Lockstep
