// Each shipped level is won headless by its committed input script.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "game/level/LevelBase.h"
#include "game/level/LevelRunner.h"
#include "game/model/Player.h"
#include "platform/engine/GameObject.h"

using namespace Brenso::Game::Level;

namespace {
LevelRunResult Play(int level, const std::string& script, int maxTicks = 6000)
{
    LevelRunOptions options;
    options.level = level;
    options.inputs = script;
    options.maxTicks = maxTicks;
    options.assetRoots = {std::string(BRENSO_SOURCE_DIR) + "/assets"};
    std::ostringstream out, errors;
    LevelRunResult result;
    EXPECT_EQ(LevelRunner::Run(options, out, errors, &result), 0) << errors.str();
    return result;
}
} // namespace

TEST(Replays, EveryShippedLevelIsWonByItsScript)
{
    for (int level = 1; level <= 5; ++level) {
        const LevelRunResult result = Play(level, std::string(BRENSO_TEST_DIR) + "/level" + std::to_string(level) + ".json");
        EXPECT_EQ(result.outcome, "win") << result.Json();
    }
}

// Development aid: BRENSO_PLAY=level:script prints the run's line.
TEST(Replays, PlayFromEnvironment)
{
    const char* play = std::getenv("BRENSO_PLAY");
    if (!play)
        GTEST_SKIP();
    const std::string spec = play;
    const auto colon = spec.find(':');
    const char* ticks = std::getenv("BRENSO_PLAY_TICKS");
    const LevelRunResult result = Play(std::stoi(spec.substr(0, colon)), spec.substr(colon + 1), ticks ? std::atoi(ticks) : 4000);
    std::cout << result.Json() << std::endl;
    if (LevelBase* level = LevelBase::Instance()) {
        std::cout << "placed " << level->isPlaced << " error '" << level->startError << "'\n";
        for (int i = 0; i < 2; ++i)
            if (auto* player = level->PlayerAt(i)) {
                const auto p = player->GetTransform().Position();
                std::cout << (player->isEmberkid ? "fire" : "water") << " at " << p.x << ", " << p.y
                          << " alive " << player->alive << " control " << player->control << "\n";
            }
    }
}
