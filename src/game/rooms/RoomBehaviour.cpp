// Listener and receiver registration tied to the behaviour's enabled time.
#include "game/rooms/RoomBehaviour.h"

#include "game/rooms/RoomService.h"

namespace Brenso::Game::Manager {

Rooms::RoomClient& RoomBehaviour::Service() const { return client_ ? *client_ : RoomService::Client(); }

void RoomBehaviour::OnEnable()
{
    // Remembered because UseClient may change what Service() returns before OnDisable, which must
    // leave the client that was joined here.
    listeningTo_ = &Service();
    listeningAlive_ = listeningTo_->LifetimeToken();
    listeningTo_->AddListener(this);
    RegisterReceivers();
}

void RoomBehaviour::OnDisable()
{
    receivers_.clear();
    // The raw pointer may outlive its client; an expired token means the client is gone and there
    // is nothing to leave.
    if (listeningTo_ && !listeningAlive_.expired())
        listeningTo_->RemoveListener(this);
    listeningTo_ = nullptr;
}

void RoomBehaviour::Receive(const std::string& callName, Rooms::CallHandler handler)
{
    receivers_.push_back(Service().AddReceiver(callName, std::move(handler)));
}

} // namespace Brenso::Game::Manager
