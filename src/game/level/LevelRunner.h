// LevelRunner: plays one level in single play, as a click on the level in the level pages would
// (offline room, then the "Level" scene), and reports the outcome as one JSON line. Headless it
// runs as fast as it can until the level ends; in a window it runs in real time until the window
// closes. An input script drives the characters; without one they take the touch controls. The
// game executable's --play-level uses it; so do the replay and scenario tests.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/level/InputScript.h"
#include "game/model/Player.h"

namespace Brenso::Game::Level {

struct LevelRunOptions {
    int level = 1;                                 // 1..20
    std::optional<std::filesystem::path> inputs;   // --inputs FILE
    int maxTicks = 20000;                          // --max-ticks T, over the whole run
    std::vector<std::filesystem::path> assetRoots; // searched in order; empty: keep the engine's
    bool headless = true;
    // Integer room properties written over the level pages' ones ("l" = level - 1, "rh" and "bh"
    // 1, "fi" and "wi" 0), as a peer could write them.
    std::map<std::string, int> roomProperties;
    // --restart-after-end: when the level ends, press the result panel's button and play on in
    // the level it loads, until the tick limit (its ticks added to the ended level's) or the next end.
    bool restartAfterEnd = false;
};

struct LevelRunResult {
    int level = 0;                   // the level in play when the run stopped
    std::string outcome = "running"; // "win", "loss" or "running"
    int tick = 0;
    std::string checksum = "0000000000000000";
    int collectedRed = 0, totalRed = 0, collectedBlue = 0, totalBlue = 0;
    int liveOfRed = 0, liveOfBlue = 0;
    std::string Json() const;
    // The level scene's state now: its level (else `levelNumber`), counters, lives, the last
    // simulated tick and the world checksum; the outcome once the match has ended.
    static LevelRunResult Current(int levelNumber);
};

// The local player's controls from an input script, for the tick being gathered, counted from the
// tick the level was handed to the players: the same ticks get the same keys however frames and
// ticks fall. A step's character switch (single play only) and its chat line happen once, when the
// step begins. Restart() starts the script anew for the next level.
class ScriptedControls {
public:
    ScriptedControls(const InputScript& script, bool switchesCharacter)
        : script_(script), switchesCharacter_(switchesCharacter)
    {}
    void Restart() { lastStep_ = -1; }
    Model::Player::Controls Read();

private:
    const InputScript& script_;
    bool switchesCharacter_;
    int lastStep_ = -1;
};

class LevelRunner {
public:
    // Window play: validates the level, opens the offline room and loads "Level"; the application's
    // own frame loop then runs the match from the touch controls (keyboard on desktop). Returns 2
    // (one line on errors) when the level cannot be read, else 0.
    static int StartSinglePlay(const LevelRunOptions& options, std::ostream& errors);

    // Exit code: 0 after a run (any outcome), 2 when the level or the script cannot be read (one
    // line naming the file and the problem goes to errors).
    static int Run(const LevelRunOptions& options, std::ostream& out, std::ostream& errors,
                   LevelRunResult* result = nullptr);
    // Parses --play-level N, --inputs FILE, --max-ticks T, --assets DIR, --restart-after-end;
    // unknown words are left for the caller. Returns nullopt when --play-level is absent.
    static std::optional<LevelRunOptions> ParseArguments(const std::vector<std::string>& arguments, std::string& error);

    // ---- shared with the online runner
    // Presses the result panel's restart/next button as a touch would, through the scene's
    // binding. False when the HUD or the button is missing.
    static bool PressResultButton();
};

} // namespace Brenso::Game::Level
