// LevelRunner: plays one level in single play, as a click on the level in the level pages would
// (offline room, then the "Level" scene), and reports the outcome as one JSON line. Headless it
// runs as fast as it can until the level ends; in a window it runs in real time until the window
// closes. An input script drives the characters; without one they take the touch controls. The
// game executable's --play-level uses it; so do the replay and scenario tests.
#pragma once

#include <iosfwd>
#include <map>
#include <string>

#include "game/runner/LevelRunResult.h"
#include "game/runner/RunOptions.h"
#include "platform/rooms/RoomClient.h"

namespace Brenso::Game::Runner {

struct LevelRunOptions : RunOptions {
    // Integer room properties written over the level pages' ones ("l" = level - 1, "rh" and "bh"
    // 1, "fi" and "wi" 0), as a peer could write them.
    std::map<std::string, int> roomProperties;
};

class LevelRunner {
public:
    // Exit code: 0 after a run (any outcome), 2 when the level or the script cannot be read (one
    // line naming the file and the problem goes to errors).
    static int Run(const LevelRunOptions& options, std::ostream& out, std::ostream& errors,
                   LevelRunResult* result = nullptr);

    // ---- shared with the online runner and the start of the whole game
    // Opens the offline two-player room a click on the level in the level pages makes, and hands
    // it to the level scene.
    static void OpenOfflineRoom(Rooms::RoomClient& room, const LevelRunOptions& options);
    // Presses the result panel's restart/next button as a touch would, through the scene's
    // binding. False when the HUD or the button is missing.
    static bool PressResultButton();
};

} // namespace Brenso::Game::Runner
