// What a single-play run and an online run are both told.
#pragma once

#include <filesystem>
#include <optional>
#include <vector>

namespace Brenso::Game::Runner {

struct RunOptions {
    int level = 1;                               // 1..GameConfig::MAX_LEVEL
    std::optional<std::filesystem::path> inputs; // the local player's input script; none: the touch controls
    int maxTicks = 20000;                        // over the whole run
    // Searched before the roots the application started with, in order (tests lay fixture levels
    // over the shipped ones); a later run's roots replace an earlier run's.
    std::vector<std::filesystem::path> assetRoots;
    bool headless = true;
    // When the level ends, press the result panel's button and play on in the level it loads,
    // until the tick limit (its ticks added to the ended level's) or the next end.
    bool restartAfterEnd = false;
};

} // namespace Brenso::Game::Runner
