/*
 * Readies the engine and the room client for a run, and checks the level number, the level's files
 * and the script. The checks answer with a bool and a line on the error stream, so a caller can
 * stop without handling JsonError itself. LevelStartFailed reads the other way round: true means
 * failure.
 */
#include "game/runner/RunSetup.h"

#include <ostream>

#include "game/level/LevelBase.h"
#include "game/level/LevelFiles.h"
#include "game/level/ResourceLevelSource.h"
#include "game/services/GameConfig.h"
#include "platform/engine/Application.h"
#include "platform/engine/Resources.h"
#include "platform/json/JsonError.h"

namespace Brenso::Game::Runner {

void RunSetup::PrepareEngine(const RunOptions& options)
{
    // An engine already running keeps its mode: options.headless counts only for the call that
    // starts it.
    if (!Engine::Application::IsInitialized()) {
        Engine::ApplicationOptions app;
        app.headless = options.headless;
        Engine::Application::Init(app);
    }
    // With run roots A and started roots B and C the list becomes A, B, C.
    std::vector<std::filesystem::path> roots = options.assetRoots;
    const std::vector<std::filesystem::path>& started = Engine::Application::AssetRoots();
    roots.insert(roots.end(), started.begin(), started.end());
    Engine::Resources::SetRoots(std::move(roots));
}

bool RunSetup::IsLevel(int level, std::ostream& errors)
{
    if (level >= 1 && level <= Manager::GameConfig::MAX_LEVEL)
        return true;
    errors << "level " << level << ": no such level (levels are 1 to " << Manager::GameConfig::MAX_LEVEL << ")\n";
    return false;
}

bool RunSetup::ReadLevel(int level, std::ostream& errors)
{
    try {
        // The loaded level is dropped; the load is done for the errors it raises. Exceptions other
        // than JsonError pass through to the caller.
        Level::LevelFiles::Load(std::to_string(level), Level::ResourceLevelSource());
        return true;
    } catch (const Json::JsonError& error) {
        errors << error.what() << "\n";
        return false;
    }
}

bool RunSetup::ReadScript(const RunOptions& options, InputScript& script, std::ostream& errors)
{
    // Without a script file the caller's script is left as it came in, which still counts as
    // success.
    if (!options.inputs)
        return true;
    try {
        script = InputScript::Load(options.inputs->string());
        return true;
    } catch (const Json::JsonError& error) {
        errors << error.what() << "\n";
        return false;
    }
}

void RunSetup::UseNameServer(Rooms::RoomClient& client, const Rooms::ServerAddress& server)
{
    client.Settings().nameServerHost = server.host;
    client.Settings().nameServerPort = server.port;
}

bool RunSetup::LevelStartFailed(std::ostream& errors)
{
    const Level::LevelBase* level = Level::LevelBase::Instance();
    if (!level || level->startError.empty() || level->isPlaced)
        return false;
    // levelId counts from 0 and the reported name from 1: levelId 4 is written as Text/5.
    errors << "Text/" << level->levelId + 1 << ": " << level->startError << "\n";
    return true;
}

} // namespace Brenso::Game::Runner
