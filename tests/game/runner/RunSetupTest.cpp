// What both runners check and lay out before a level: the level range and the resource roots.
#include <gtest/gtest.h>

#include <sstream>

#include "game/runner/RunSetup.h"
#include "game/services/GameConfig.h"
#include "platform/engine/Application.h"
#include "platform/engine/Resources.h"

using namespace Brenso;
using Brenso::Game::Runner::RunOptions;
using Brenso::Game::Runner::RunSetup;
using Roots = std::vector<std::filesystem::path>;

// Exercises RunSetup in two ways. The first test starts a headless application with one shipped
// asset root, calls PrepareEngine three times with different run roots and reads the engine's root
// list after each call, so every expectation depends on the calls before it. The second asks
// IsLevel about numbers around both ends of the range and reads what it writes to the error
// stream.
TEST(RunSetup, ARunsRootsGoInFrontOfTheApplicationsAndReplaceAnEarlierRuns)
{
    Engine::ApplicationOptions app;
    app.headless = true;
    app.assetRoots = {"shipped"};
    Engine::Application::Init(app);

    RunOptions run;
    run.assetRoots = {"first", "second"};
    RunSetup::PrepareEngine(run);
    EXPECT_EQ(Engine::Resources::Roots(), (Roots{"first", "second", "shipped"}));
    // The second run's root takes the place of "first" and "second" instead of stacking on them,
    // so two entries are expected and not four.
    run.assetRoots = {"third"};
    RunSetup::PrepareEngine(run);
    EXPECT_EQ(Engine::Resources::Roots(), (Roots{"third", "shipped"}));
    // A run without roots of its own leaves just the application's list, with nothing remaining
    // from "third".
    run.assetRoots.clear();
    RunSetup::PrepareEngine(run);
    EXPECT_EQ(Engine::Resources::Roots(), (Roots{"shipped"}));
    Engine::Application::Shutdown();
}

TEST(RunSetup, LevelsAreOneToTheLastLevel)
{
    const int last = Game::Manager::GameConfig::MAX_LEVEL;
    for (const auto& [level, known] :
         std::vector<std::pair<int, bool>>{{0, false}, {1, true}, {last, true}, {last + 1, false}, {-1, false}}) {
        // A fresh stream for each case, so an accepted level can be checked for silence without an
        // earlier message still in it.
        std::ostringstream errors;
        EXPECT_EQ(RunSetup::IsLevel(level, errors), known) << level;
        EXPECT_EQ(errors.str().empty(), known) << errors.str();
        if (!known) {
            EXPECT_EQ(errors.str(), "level " + std::to_string(level) + ": no such level (levels are 1 to " +
                                        std::to_string(last) + ")\n");
        }
    }
}
