// Lockstep events through the room service.
#include "platform/lockstep/RoomCommunicator.h"

#include "platform/lockstep/LockstepEventCodes.h"

namespace Brenso::Lockstep {

RoomCommunicator::RoomCommunicator(Rooms::RoomClient& client) : client_(client)
{
    // The handler reads receiver_ each time an event arrives, so a receiver set later through
    // SetReceiver takes effect without subscribing again.
    events_ =
        client_.AddEventReceiver([this](std::int32_t sender, std::uint8_t code, std::span<const std::uint8_t> data) {
            // Both ends of the range are let through; a lockstep code numbered outside it would be
            // dropped here.
            if (code < EventCode::ActionCode || code > EventCode::Input)
                return; // the room's other events
            // Events that arrive before a receiver is set are dropped, not queued.
            if (receiver_.onEvent)
                receiver_.onEvent(code, data, sender);
        });
    client_.AddListener(this);
}

// The client was given a raw pointer to this object, so it is withdrawn before the object goes.
RoomCommunicator::~RoomCommunicator() { client_.RemoveListener(this); }

void RoomCommunicator::SendToOthers(uint8_t eventCode, const Payload& payload)
{
    client_.RaiseEvent(eventCode, payload, true);
}

void RoomCommunicator::SendToOthersUnreliably(uint8_t eventCode, const Payload& payload)
{
    client_.RaiseEvent(eventCode, payload, false);
}

int RoomCommunicator::LocalPlayerId() const
{
    const Rooms::Player* local = client_.LocalPlayer();
    // Zero stands for having no local player.
    return local ? local->number : 0;
}

void RoomCommunicator::OnPlayerLeftRoom(const Rooms::Player& player)
{
    if (receiver_.onPlayerLeft)
        receiver_.onPlayerLeft(player.number);
}

} // namespace Brenso::Lockstep
