#include "game/level/EntryScene.h"

#include "game/level/LevelBase.h"
#include "game/level/LockstepManager.h"
#include "game/rooms/RoomService.h"
#include "game/screens/CameraUI.h"
#include "platform/engine/SceneManager.h"

namespace Brenso::Game::Level {

bool EntryScene::Open()
{
    Manager::RoomService::Install();
    Rooms::RoomClient& service = Manager::RoomService::Client();
    LevelBase::SetRoomClient(&service);
    LockstepManager::SetRoomClient(&service);
    Screens::CameraUI::SetRoomClient(nullptr);
    return Engine::SceneManager::LoadSceneNow(Name);
}

} // namespace Brenso::Game::Level
