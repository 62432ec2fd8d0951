// ReadyHandshake: the ready room's marks for a scripted player. Once both players are in the room
// this device marks itself ready by its role ("EmberkidReady" for the fire player,
// "TidelassReady" for the water player, to all); 3 s after both marks are seen it loads "Level"
// through the room service, once. When the other player leaves, the marks are cleared and the
// remaining device, now master, flips "pl" so that it keeps its character and waits again.
#pragma once

#include <vector>

#include "platform/rooms/RoomClient.h"
#include "platform/rooms/RoomListener.h"
#include "platform/rooms/Subscription.h"

namespace Brenso::Game::Level {

class ReadyHandshake : private Rooms::RoomListener {
public:
    static constexpr double StartDelaySeconds = 3.0; // GameConfig::TIME_TO_START_MATCH
    static constexpr const char* LevelScene = "Level";

    explicit ReadyHandshake(Rooms::RoomClient& client);
    ~ReadyHandshake() override;
    ReadyHandshake(const ReadyHandshake&) = delete;
    ReadyHandshake& operator=(const ReadyHandshake&) = delete;

    // Once a frame with the frame's wall-clock seconds: presses the ready button when both players
    // are in, runs the countdown and issues the level load.
    void Update(double frameSeconds);

    bool IsReadyFire() const { return isReadyFire_; }
    bool IsReadyWater() const { return isReadyWater_; }
    // The level load has been issued; the marks' receivers are gone so that the level scene's
    // receivers get the calls from now on.
    bool IsLoadIssued() const { return isStop_; }

private:
    void OnPlayerLeftRoom(const Rooms::Player& player) override;
    void OnMasterClientSwitched(const Rooms::Player& newMaster) override;
    void ClearMarks();

    Rooms::RoomClient& client_;
    std::vector<Rooms::Subscription> receivers_;
    bool pressed_ = false;
    bool isReadyFire_ = false, isReadyWater_ = false;
    bool isStop_ = false;
    double countDown_ = 0.0;
};

} // namespace Brenso::Game::Level
