// In-process communicator pair.
#include "platform/lockstep/InMemoryCommunicator.h"

namespace Brenso::Lockstep {

// Joins two communicators through one shared pair of inboxes: a send from side 0 lands in inbox 1
// and the reverse, and waits there until that side polls. A single closed flag serves both ends,
// so one Leave silences both. Each end holds the shared block through a shared_ptr, so either may
// be destroyed first.
struct InMemoryCommunicator::Shared {
    std::deque<Item> inbox[2];
    bool closed = false;
};

std::pair<std::unique_ptr<InMemoryCommunicator>, std::unique_ptr<InMemoryCommunicator>>
InMemoryCommunicator::MakePair(int firstPlayerId, int secondPlayerId)
{
    auto shared = std::make_shared<Shared>();
    return {std::unique_ptr<InMemoryCommunicator>(new InMemoryCommunicator(shared, 0, firstPlayerId)),
            std::unique_ptr<InMemoryCommunicator>(new InMemoryCommunicator(shared, 1, secondPlayerId))};
}

InMemoryCommunicator::InMemoryCommunicator(std::shared_ptr<Shared> shared, int side, int playerId)
    : shared_(std::move(shared)), side_(side), playerId_(playerId)
{}

InMemoryCommunicator::~InMemoryCommunicator() = default;

void InMemoryCommunicator::SendToOthers(uint8_t eventCode, const Payload& payload)
{
    if (shared_->closed)
        return;
    shared_->inbox[1 - side_].push_back(Item{false, eventCode, payload, playerId_});
}

void InMemoryCommunicator::SendToOthersUnreliably(uint8_t eventCode, const Payload& payload)
{
    // Counted from 0 and before the rule is asked, so dropped messages take a number too.
    const int sent = unreliableSent_++;
    if (drop_ && drop_(sent))
        return;
    SendToOthers(eventCode, payload);
}

void InMemoryCommunicator::SetReceiver(Receiver receiver) { receiver_ = std::move(receiver); }

void InMemoryCommunicator::Poll()
{
    auto& inbox = shared_->inbox[side_];
    while (!inbox.empty()) {
        // Taken out of the inbox before the callback, which may itself call Leave and clear this
        // inbox.
        Item item = std::move(inbox.front());
        inbox.pop_front();
        if (item.left) {
            if (receiver_.onPlayerLeft)
                receiver_.onPlayerLeft(item.senderId);
        } else if (receiver_.onEvent) {
            receiver_.onEvent(item.eventCode, PayloadView(item.payload), item.senderId);
        }
    }
}

void InMemoryCommunicator::Leave()
{
    if (shared_->closed)
        return;
    // What this end had not polled is lost, while the other end still gets its queued events
    // before the notice.
    shared_->inbox[side_].clear();
    shared_->inbox[1 - side_].push_back(Item{true, 0, {}, playerId_});
    shared_->closed = true;
}

size_t InMemoryCommunicator::Pending() const { return shared_->inbox[side_].size(); }

} // namespace Brenso::Lockstep
