// The game's one room client, with the game's settings, pumped once a frame by the engine and
// loading scenes through the engine's scene manager.
#pragma once

#include "platform/engine/FrameSystem.h"
#include "platform/rooms/RoomClient.h"

namespace Brenso::Game::Manager {

class RoomService {
public:
    // The application id the game's lobbies are kept under.
    static constexpr const char* ApplicationId = "brenso-coop";

    // The process's client, made on first use with the game's settings.
    static Rooms::RoomClient& Client();
    // Makes the engine pump the client every frame and load scenes for it. Idempotent.
    static void Install();
    // Tests: removes the frame system and drops the client.
    static void Shutdown();
};

// Pumps the client at the start of every frame. A scene load through the client holds delivery;
// the hold ends at the first frame after the new scene was built, whose objects have started by then.
class RoomServiceFrameSystem : public Engine::FrameSystem {
public:
    explicit RoomServiceFrameSystem(Rooms::RoomClient& client);
    ~RoomServiceFrameSystem() override;
    void BeginFrame() override;

private:
    Rooms::RoomClient& client_;
    int sceneLoadedId_ = 0;
    bool sceneBuilt_ = false;
};

} // namespace Brenso::Game::Manager
