// The local player's controls from an input script, for the tick being gathered, counted from the
// tick the level was handed to the players (or from a later tick the script is handed over at):
// the same ticks get the same keys however frames and ticks fall. A step's character switch (single play only) and its chat line happen once, when the
// step begins. Restart() starts the script anew for the next level.
#pragma once

#include "game/model/Player.h"
#include "game/runner/InputScript.h"

namespace Brenso::Game::Runner {

class ScriptedControls {
public:
    ScriptedControls(const InputScript& script, bool switchesCharacter)
        : script_(script), switchesCharacter_(switchesCharacter)
    {}
    void Restart() { cursor_ = {}; }
    // The script's first tick is no earlier than this simulated tick.
    void StartNoEarlierThan(int tick) { firstTick_ = tick; }
    Model::Player::Controls Read();

private:
    const InputScript& script_;
    bool switchesCharacter_;
    InputScript::Cursor cursor_;
    int firstTick_ = 0;
};

} // namespace Brenso::Game::Runner
