// The ready room's marks for a scripted player.
#include "game/level/ReadyHandshake.h"

#include "game/rooms/RoomKeys.h"
#include "game/rooms/RoomVocabulary.h"
#include "platform/engine/Log.h"
#include "platform/lockstep/LockstepConfig.h"

namespace Brenso::Game::Level {

using Manager::RemoteCallNames;
using Manager::RoomVocabulary;

// The marks are set only by these two receivers, so a press counts on this device when its own
// call comes back through the room service. The listener registration is undone in the destructor,
// so the client must outlive this object.
ReadyHandshake::ReadyHandshake(Rooms::RoomClient& client) : client_(client)
{
    receivers_.push_back(client_.AddReceiver(
        RemoteCallNames::EmberkidReady,
        [this](const Rooms::CallContext&, const std::vector<Rooms::Value>&) { isReadyFire_ = true; }));
    receivers_.push_back(client_.AddReceiver(
        RemoteCallNames::TidelassReady,
        [this](const Rooms::CallContext&, const std::vector<Rooms::Value>&) { isReadyWater_ = true; }));
    client_.AddListener(this);
}

ReadyHandshake::~ReadyHandshake() { client_.RemoveListener(this); }

void ReadyHandshake::Update(double frameSeconds)
{
    if (isStop_)
        return;
    const Rooms::Room* room = client_.CurrentRoom();
    if (!room)
        return;

    // The ready button shows once both players are in; the scripted player presses it at once.
    if (!pressed_ && room->PlayerCount() == RoomVocabulary::MaxPlayers) {
        // Set along with the call so that later frames with a full room do not send the mark
        // again. OnPlayerLeftRoom clears it, which lets the next full room press once more.
        pressed_ = true;
        const bool fire = RoomVocabulary::LocalPlaysFire(client_);
        client_.Call(fire ? RemoteCallNames::EmberkidReady : RemoteCallNames::TidelassReady, Rooms::CallTarget::All);
    }

    if (!isReadyFire_ || !isReadyWater_)
        return;
    // Time adds up only in frames where both marks are set, starting with the first such frame.
    // With frames of 0.5 s the sixth one reaches 3.0 and goes on to the load.
    countDown_ += frameSeconds;
    if (countDown_ < StartDelaySeconds)
        return;
    // Every match runs on the default lockstep settings.
    Lockstep::LockstepConfig::ClearCustom();
    Lockstep::LockstepConfig::SetReplay(Lockstep::ReplayMode::NO_REPLAY);
    // From here on Update and both room callbacks return at once, so the load is issued once and a
    // player leaving during it no longer clears the marks.
    isStop_ = true;
    receivers_.clear();
    client_.LoadScene(LevelScene);
}

void ReadyHandshake::ClearMarks()
{
    isReadyFire_ = false;
    isReadyWater_ = false;
    // A new pair of marks waits its own full delay.
    countDown_ = 0.0;
}

void ReadyHandshake::OnPlayerLeftRoom(const Rooms::Player& player)
{
    if (isStop_)
        return;
    Engine::Log::Info("ReadyHandshake OnPlayerLeftRoom " + player.nickName);
    if (!client_.IsMasterClient())
        return;
    // Marks and press are cleared together: with the marks alone gone, this device would not send
    // its own again and the countdown could not restart.
    ClearMarks();
    pressed_ = false;
}

void ReadyHandshake::OnMasterClientSwitched(const Rooms::Player& newMaster)
{
    if (isStop_)
        return;
    Engine::Log::Info("ReadyHandshake OnMasterClientSwitched " + newMaster.nickName);
    const Rooms::Room* room = client_.CurrentRoom();
    if (room && client_.IsMasterClient())
        client_.SetCustomProperties(RoomVocabulary::MasterSwitchFlip(room->properties));
}

} // namespace Brenso::Game::Level
