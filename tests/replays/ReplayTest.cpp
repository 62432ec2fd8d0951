// Each shipped level is won headless by its committed input script.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "game/runner/LevelRunner.h"

using namespace Brenso::Game::Runner;

namespace {
// Every level from 1 to 20 with a text file is played headless from its recorded inputs, within a
// limit of 6000 ticks, and has to end in a win.
LevelRunResult Play(int level, const std::string& script, int maxTicks = 6000)
{
    LevelRunOptions options;
    options.level = level;
    options.inputs = script;
    options.maxTicks = maxTicks;
    options.assetRoots = {std::string(BRENSO_SOURCE_DIR) + "/assets"};
    std::ostringstream out, errors;
    LevelRunResult result;
    // EXPECT rather than ASSERT, since ASSERT needs a void function; after a failed run the caller
    // still gets the result and checks its outcome.
    EXPECT_EQ(LevelRunner::Run(options, out, errors, &result), 0) << errors.str();
    return result;
}
} // namespace

TEST(Replays, EveryShippedLevelIsWonByItsScript)
{
    const std::filesystem::path texts = std::filesystem::path(BRENSO_SOURCE_DIR) / "assets" / "Text";
    for (int level = 1; level <= 20; ++level) {
        if (!std::filesystem::exists(texts / (std::to_string(level) + ".json")))
            continue;
        // Failures raised inside Play are labelled with the level too.
        SCOPED_TRACE("level " + std::to_string(level));
        const LevelRunResult result =
            Play(level, std::string(BRENSO_TEST_DIR) + "/level" + std::to_string(level) + ".json");
        EXPECT_EQ(result.outcome, "win") << result.Json();
    }
}
