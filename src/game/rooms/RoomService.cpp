// The process-wide room client and its frame system.
#include "game/rooms/RoomService.h"

#include <memory>

#include "game/services/GameConfig.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"

namespace Brenso::Game::Manager {

namespace {
std::unique_ptr<Rooms::RoomClient> client;
// Holds a reference to the client, so it is declared after it and is therefore destroyed first at
// process exit.
std::unique_ptr<RoomServiceFrameSystem> frameSystem;
} // namespace

Rooms::RoomClient& RoomService::Client()
{
    if (!client) {
        Rooms::ClientSettings settings;
        settings.appId = ApplicationId;
        settings.gameVersion = GameConfig::GAME_VERSION;
        client = std::make_unique<Rooms::RoomClient>(settings);
        client->SetLog([](const std::string& line) { Engine::Log::Info(line); });
    }
    return *client;
}

void RoomService::Install()
{
    // The existing frame system marks the installation as done; a second one would pump the client
    // twice a frame.
    if (frameSystem)
        return;
    Rooms::RoomClient& c = Client();
    c.SetSceneLoader([](const std::string& scene) { Engine::SceneManager::LoadScene(scene); });
    frameSystem = std::make_unique<RoomServiceFrameSystem>(c);
    Engine::Application::AddSystem(frameSystem.get());
}

void RoomService::Shutdown()
{
    // The engine keeps a plain pointer, so the system is taken out before it is destroyed, and the
    // client goes last because the system refers to it.
    if (frameSystem)
        Engine::Application::RemoveSystem(frameSystem.get());
    frameSystem.reset();
    client.reset();
}

RoomServiceFrameSystem::RoomServiceFrameSystem(Rooms::RoomClient& client) : client_(client)
{
    // The callback captures this, which is why the destructor must remove it by its id.
    sceneLoadedId_ = Engine::SceneManager::AddSceneLoaded([this](const std::string&) { sceneBuilt_ = true; });
}

RoomServiceFrameSystem::~RoomServiceFrameSystem() { Engine::SceneManager::RemoveSceneLoaded(sceneLoadedId_); }

void RoomServiceFrameSystem::BeginFrame()
{
    // The hold is lifted before Pump, so delivery can resume in this same frame. The flag is
    // cleared even when nothing was held; otherwise an earlier scene load could end a later hold
    // too soon.
    if (sceneBuilt_ && client_.IsDeliveryHeld())
        client_.SceneStarted();
    sceneBuilt_ = false;
    client_.Pump();
}

} // namespace Brenso::Game::Manager
