// Two communicators joined in one process, for tests and tools that run two cores side by side.
// What one end sends waits in the other's inbox until that end polls; an end without a receiver
// drops what it polls, as a device that is still loading would.
#pragma once

#include <deque>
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
    void SetReceiver(Receiver receiver) override;
    void Poll() override;
    int LocalPlayerId() const override { return playerId_; }

    // This end leaves the match: the other end hears of it at its next poll and nothing more
    // travels in either direction.
    void Leave();
    size_t Pending() const;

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
};

} // namespace Brenso::Lockstep
