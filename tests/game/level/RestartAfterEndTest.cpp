// Single play pressing the result panel's button after the end: the ready marks, the restart
// countdown and exactly one new load of "Level", which plays the next level after a win and the
// same one after a loss.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "game/level/LevelBase.h"
#include "game/runner/LevelRunner.h"
#include "platform/engine/Application.h"
#include "platform/engine/SceneManager.h"

using namespace Brenso;
using namespace Brenso::Game::Level;
using namespace Brenso::Game::Runner;

namespace {

struct Restarted {
    int exitCode = 0;
    LevelRunResult result;
    std::string errors;
    int levelLoads = 0;
};

Restarted Play(int level, bool fixtures, const std::string& script, bool restartAfterEnd, int maxTicks)
{
    LevelRunOptions options;
    options.level = level;
    options.maxTicks = maxTicks;
    options.inputs = script;
    options.restartAfterEnd = restartAfterEnd;
    if (fixtures)
        options.assetRoots.push_back(std::string(BRENSO_TEST_DIR) + "/fixtures");
    options.assetRoots.push_back(std::string(BRENSO_SOURCE_DIR) + "/assets");
    // Starting the application resets the scene manager's handlers: start it before counting.
    if (!Engine::Application::IsInitialized()) {
        Engine::ApplicationOptions app;
        app.headless = true;
        Engine::Application::Init(app);
    }
    Restarted run;
    const int id = Engine::SceneManager::AddSceneLoaded([&run](const std::string& scene) {
        if (scene == "Level")
            ++run.levelLoads;
    });
    std::ostringstream out, errors;
    run.exitCode = LevelRunner::Run(options, out, errors, &run.result);
    Engine::SceneManager::RemoveSceneLoaded(id);
    run.errors = errors.str();
    return run;
}

std::string EmptyScript()
{
    // In the test process's own folder: ctest runs the cases as parallel processes.
    const std::string path = std::string(std::getenv("XDG_DATA_HOME")) + "/restart-empty-script.json";
    std::ofstream(path) << R"({"steps": []})";
    return path;
}

} // namespace

TEST(RestartAfterEnd, ResultButtonLoadsTheNextLevelAfterAWinAndTheSameAfterALoss)
{
    const std::string winning = std::string(BRENSO_SOURCE_DIR) + "/tests/replays/level1.json";
    struct Case {
        const char* name;
        bool fixtures; // the fixture level 1 is lost: its fire river kills the water character
        std::string script;
        bool restartAfterEnd;
        int levelLoads;
        int levelInPlay;
    };
    const Case cases[] = {
        {"win, restart", false, winning, true, 2, 2},
        {"loss, restart", true, EmptyScript(), true, 2, 1},
        {"win, no restart", false, winning, false, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Restarted run = Play(1, c.fixtures, c.script, c.restartAfterEnd, 1200);
        ASSERT_EQ(run.exitCode, 0) << run.errors;
        EXPECT_EQ(run.levelLoads, c.levelLoads);
        EXPECT_EQ(run.result.level, c.levelInPlay) << run.result.Json();
        const LevelBase* level = LevelBase::Instance();
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->levelId + 1, c.levelInPlay);
        EXPECT_TRUE(level->isPlaced) << "the loaded level is played, not only shown";
        if (c.restartAfterEnd) {
            EXPECT_FALSE(level->isReadyFire || level->isReadyWater) << "the ready marks belong to the ended level";
            EXPECT_GT(run.result.tick, 0);
        }
    }
}
