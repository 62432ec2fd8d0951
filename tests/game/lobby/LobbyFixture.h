// Test support: the front door's fixture with a real room server, the game's room service
// pointed at it and the other devices pumped with every frame a test waits through.
#pragma once

#include <functional>

#include "tests/game/lobby/LobbyServer.h"
#include "tests/game/screens/FrontDoorFixture.h"

namespace Brenso::Game::Screens::Testing {

class LobbyFixture : public FrontDoorFixture {
protected:
    void SetUp() override
    {
        FrontDoorFixture::SetUp();
        ASSERT_TRUE(lobby.IsRunning());
        lobby.Connect();
    }

    // Frames with the other devices pumped until `done`; false after `seconds` of game time
    // and as much wall time.
    bool Until(const std::function<bool()>& done, float seconds = 6.0f)
    {
        return FramesUntil(
            [&] {
                lobby.PumpOthers();
                return done();
            },
            seconds);
    }

    LobbyServer lobby;
};

} // namespace Brenso::Game::Screens::Testing
