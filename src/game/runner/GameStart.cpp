#include "game/runner/GameStart.h"

#include <sstream>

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
    Manager::RoomService::Install();
    if (!options.playLevel) {
        if (!Engine::SceneManager::LoadSceneNow(EntryScene))
            return std::string("the entry scene \"") + EntryScene + "\" cannot be loaded";
        return std::nullopt;
    }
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
