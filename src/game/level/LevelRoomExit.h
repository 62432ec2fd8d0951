// The level's way back to the menus: when the room service reports that this device left the
// room, the level fades to the room list online or to the main menu in single play, and in
// single play leaves the service as well. A change of the room's properties only leaves a trace.
#pragma once

#include <memory>

#include "platform/rooms/RoomClient.h"
#include "platform/rooms/RoomListener.h"

namespace Brenso::Game::Level {

class LevelRoomExit : public Rooms::RoomListener {
public:
    static constexpr const char* OnlineScene = "NewListRoom";
    static constexpr const char* SinglePlayScene = "NewMain";
    static constexpr const char* LoadingScene = "Loading";

    // Where leaving the room leads.
    static const char* SceneAfterLeaving(bool singlePlay);

    LevelRoomExit() = default;
    LevelRoomExit(const LevelRoomExit&) = delete;
    LevelRoomExit& operator=(const LevelRoomExit&) = delete;
    ~LevelRoomExit() override { Stop(); }

    void Listen(Rooms::RoomClient& client);
    void Stop();

    void OnLeftRoom() override;
    void OnRoomPropertiesChanged(const Rooms::Properties& changed) override;

private:
    Rooms::RoomClient* client_ = nullptr;
    std::weak_ptr<const void> clientAlive_; // the client may go first (shutdown, tests)
};

} // namespace Brenso::Game::Level
