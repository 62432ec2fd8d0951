// Base of the screens that talk to the room service: receives the service's notices while it is
// enabled (each screen overrides those it handles) and keeps its remote-call receivers registered
// for exactly that time, so a call reaches only the scene the device is in.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/rooms/RoomClient.h"
#include "platform/rooms/RoomListener.h"
#include "platform/rooms/Subscription.h"

namespace Brenso::Game::Manager {

class RoomBehaviour : public Engine::Component, public Rooms::RoomListener {
public:
    void OnEnable() override;
    void OnDisable() override;

protected:
    // The client this behaviour talks to: the game's service unless a test set another.
    Rooms::RoomClient& Service() const;
    void UseClient(Rooms::RoomClient* client) { client_ = client; }
    // A receiver for a remote call by name, active while this behaviour is enabled. Call from
    // RegisterReceivers, which runs on every enable.
    void Receive(const std::string& callName, Rooms::CallHandler handler);
    virtual void RegisterReceivers() {}

private:
    Rooms::RoomClient* client_ = nullptr;
    Rooms::RoomClient* listeningTo_ = nullptr;
    std::weak_ptr<const void> listeningAlive_; // the client may go first (shutdown, tests)
    std::vector<Rooms::Subscription> receivers_;
};

} // namespace Brenso::Game::Manager
