#include "game/level/LevelRoomExit.h"

#include "game/framework/ResourceManager.h"
#include "game/framework/SceneFade.h"
#include "game/services/Dbg.h"
#include "platform/engine/Log.h"

namespace Brenso::Game::Level {

void LevelRoomExit::Listen(Rooms::RoomClient& client)
{
    Stop();
    client_ = &client;
    clientAlive_ = client.LifetimeToken();
    client.AddListener(this);
}

void LevelRoomExit::Stop()
{
    if (client_ && !clientAlive_.expired())
        client_->RemoveListener(this);
    client_ = nullptr;
}

void LevelRoomExit::OnLeftRoom()
{
    Engine::Log::Info("OnLeftRoom");
    if (!client_)
        return;
    const bool singlePlay = client_->IsOfflineMode();
    Transition::SceneFade::To(SceneAfterLeaving(singlePlay));
    if (singlePlay)
        client_->Disconnect();
}

const char* LevelRoomExit::SceneAfterLeaving(bool singlePlay)
{
    if (!singlePlay)
        return OnlineScene;
    // A level opened straight from the command line skipped the loading screen, whose resource
    // manager every menu draws with; the loading screen then leads on to the main menu itself.
    return Manager::ResourceManager::Instance() ? SinglePlayScene : LoadingScene;
}

void LevelRoomExit::OnRoomPropertiesChanged(const Rooms::Properties& changed)
{
    Manager::Dbg::Trace("OnRoomPropertiesChanged " + std::to_string(changed.size()));
}

} // namespace Brenso::Game::Level
