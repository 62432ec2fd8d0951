// The outcome of a level run, as the runners report it in one JSON line:
//   {"level":1,"outcome":"win","tick":596,"checksum":"683ccb469f4263b7","red":"0/0","blue":"0/0",
//    "liveOfRed":1,"liveOfBlue":1}
#pragma once

#include <string>

namespace Brenso::Game::Runner {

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

} // namespace Brenso::Game::Runner
