// The steps both runners take before and around a level: the engine with the run's resource
// roots, the checks that find an unreadable level or script before anything starts, and the
// level start's own failure.
#pragma once

#include <iosfwd>

#include "game/runner/InputScript.h"
#include "game/runner/RunOptions.h"
#include "platform/rooms/ClientSettings.h"
#include "platform/rooms/RoomClient.h"

namespace Brenso::Game::Runner {

class RunSetup {
public:
    // Starts the engine when nothing has (headless as asked), then lays the run's roots in front of
    // the roots the application started with.
    static void PrepareEngine(const RunOptions& options);
    // False, with one line to errors, for a number outside 1..GameConfig::MAX_LEVEL.
    static bool IsLevel(int level, std::ostream& errors);
    // False, with the file's error line, when the level's files cannot be read.
    static bool ReadLevel(int level, std::ostream& errors);
    // The run's input script (empty when it names none); false, with the file's error line, when
    // it cannot be read.
    static bool ReadScript(const RunOptions& options, InputScript& script, std::ostream& errors);
    // Points the room client at the name server.
    static void UseNameServer(Rooms::RoomClient& client, const Rooms::ServerAddress& server);
    // True, with the level file's error line, when the level scene gave up before placing its pieces.
    static bool LevelStartFailed(std::ostream& errors);
};

} // namespace Brenso::Game::Runner
