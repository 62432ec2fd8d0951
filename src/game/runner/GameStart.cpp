#include "game/runner/GameStart.h"

#include <sstream>

#include "game/level/EntryScene.h"
#include "game/rooms/RoomService.h"
#include "game/runner/LevelRunner.h"
#include "game/runner/RunSetup.h"
#include "platform/engine/SceneManager.h"

namespace Brenso::Game::Runner {

std::optional<std::string> GameStart::Begin(const GameOptions& options)
{
    Rooms::RoomClient& client = Manager::RoomService::Client();
    if (options.server)
        RunSetup::UseNameServer(client, *options.server);
    if (!options.playLevel) {
        if (!Level::EntryScene::Open())
            return std::string("the entry scene \"") + Level::EntryScene::Name + "\" cannot be loaded";
        return std::nullopt;
    }
    Manager::RoomService::Install();
    std::ostringstream errors;
    if (!RunSetup::IsLevel(*options.playLevel, errors) || !RunSetup::ReadLevel(*options.playLevel, errors)) {
        std::string why = errors.str();
        why.pop_back(); // the line's end
        return why;
    }
    LevelRunner::OpenOfflineRoom(client, options.LevelRun());
    Engine::SceneManager::LoadSceneNow("Level");
    return std::nullopt;
}

} // namespace Brenso::Game::Runner
