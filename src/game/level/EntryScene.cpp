#include "game/level/EntryScene.h"

#include "game/rooms/MatchRoom.h"
#include "game/rooms/RoomService.h"
#include "platform/engine/SceneManager.h"

namespace Brenso::Game::Level {

bool EntryScene::Open()
{
    Manager::RoomService::Install();
    // The match, the level runtime and the HUD then talk to the game's room service.
    Manager::MatchRoom::Set(nullptr);
    return Engine::SceneManager::LoadSceneNow(Name);
}

} // namespace Brenso::Game::Level
