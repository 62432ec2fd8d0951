// The game driven as a player would through --ui-script: clicks, keys, typing and expectations on
// the level HUD and on a small fixture entry scene, how a failing step is named, what a script that
// cannot be read does; and the window start on the entry scene.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "tests/support/GameProcess.h"

namespace {

using namespace std::chrono_literals;
using Brenso::Game::Testing::GameProcess;

// What one run of the game left behind. An empty exit code equals no number, so a run without one
// fails the checks on it.
struct Ended {
    std::optional<int> exitCode;
    nlohmann::json line; // the run's last line, or null
    std::string errors;
};

// Runs the game and copies out what the tests compare. The output is read after the wait, so that
// the run has had its time to write the result line; a run that printed no such line gives a null
// line, which differs from any expected object.
Ended RunGame(std::vector<std::string> arguments, const std::string& name)
{
    GameProcess game(BRENSO_GAME_EXE, arguments, name);
    Ended ended;
    ended.exitCode = game.Wait(120s);
    const std::string line = game.LastLineStartingWith("{\"scene\":");
    ended.line = line.empty() ? nlohmann::json() : nlohmann::json::parse(line);
    ended.errors = game.Error();
    return ended;
}

std::string UiFile(const std::string& name) { return std::string(BRENSO_TEST_DIR) + "/" + name; }

// The fixture entry scene laid over the shipped assets.
const std::vector<std::string> FixtureEntry = {"--assets", UiFile("fixtures")};

// A script of the given steps, in a file of the test process's own.
std::string WriteScript(const std::string& name, const std::string& steps)
{
    // The process id keeps test processes that run side by side apart. Within one process, writing
    // a name again replaces the script, so scripts that must exist together need different names.
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("brenso-ui-" + std::to_string(::getpid()) + "-" + name + ".json");
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // a game starts on it.
    std::ofstream(path) << "{\"steps\": [" << steps << "]}";
    return path.string();
}

} // namespace

// One script with the result it must reach: the number of steps that held and the scene the result
// line must name.
struct Played {
    std::string script;
    std::vector<std::string> start; // where the game starts
    int steps;
    std::string scene;
};

// GoogleTest finds this by the argument's type and prints the script name in a failure instead of
// the struct's bytes.
void PrintTo(const Played& played, std::ostream* out) { *out << played.script; }

// One test a script, so that ctest runs them side by side.
class ScriptsPlayTheScreensAsAPlayerWould : public ::testing::TestWithParam<Played> {};

TEST_P(ScriptsPlayTheScreensAsAPlayerWould, EveryStepHolds)
{
    const Played& c = GetParam();
    std::vector<std::string> arguments = {"--headless", "--ui-script", UiFile(c.script)};
    arguments.insert(arguments.end(), c.start.begin(), c.start.end());
    const Ended ended = RunGame(arguments, "plays");
    EXPECT_EQ(ended.exitCode, 0) << ended.errors;
    // Compared as a whole, so a missing line, another scene, a wrong count or a named failure each
    // fail the test.
    EXPECT_EQ(ended.line, nlohmann::json({{"scene", c.scene}, {"steps", c.steps}, {"failed", nullptr}}));
}

INSTANTIATE_TEST_SUITE_P(
    UiScript, ScriptsPlayTheScreensAsAPlayerWould,
    ::testing::Values(Played{"fixture-clicks.json", FixtureEntry, 11, "Loading"},
                      Played{"hud-pause.json", {"--play-level", "1"}, 11, "Level"},
                      Played{"hud-chat.json", {"--play-level", "1"}, 11, "Level"},
                      // Won by the level's replay, then on to the next level through the result panel.
                      Played{"hud-level1-won.json", {"--play-level", "1"}, 10, "Level"},
                      // The older main screen's level button plays the level alone, to its win.
                      Played{"older-main-level.json", {"--scene", "Main"}, 9, "Level"},
                      // Its multiplayer button opens the older multiplayer screen, whose back button returns.
                      Played{"older-main-multiplayer.json", {"--scene", "Main"}, 7, "Main"},
                      // The character prototype's scene opens and runs without its interface.
                      Played{"player-test-scene.json", {"--scene", "PlayerTest"}, 3, "PlayerTest"}),
    [](const ::testing::TestParamInfo<Played>& info) {
        std::string name = info.param.script.substr(0, info.param.script.find('.'));
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    });

// Loading screen, menu, level pages, level 1 won by its replay and back to the pages with level 2
// unlocked; then the game again on the same data folder, where the progress is kept.
TEST(UiScript, ThePlayerWinsTheFirstLevelAndFindsTheNextOneOpenAfterARestart)
{
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("brenso-ui-" + std::to_string(::getpid()) + "-road");
    // Progress left by an earlier process with the same id would open level 2 before the first
    // run.
    std::filesystem::remove_all(data);
    // The order matters: the second script expects the progress that the first one leaves in the
    // shared data folder.
    const std::vector<std::pair<std::string, int>> runs = {{"road-level1-won.json", 18},
                                                           {"road-progress-kept.json", 12}};
    for (const auto& [script, steps] : runs) {
        SCOPED_TRACE(script);
        const Ended ended = RunGame({"--headless", "--data", data.string(), "--ui-script", UiFile(script)}, "road");
        EXPECT_EQ(ended.exitCode, 0) << ended.errors;
        EXPECT_EQ(ended.line.value("steps", -1), steps) << ended.line;
        EXPECT_TRUE(ended.line["failed"].is_null()) << ended.line;
    }
    std::filesystem::remove_all(data);
}

// Each script breaks at a known step on the fixture scene; exit code 1, the step's number and the
// exact wording of the reason are all checked.
TEST(UiScript, AFailingStepIsNamedWithWhy)
{
    struct Case {
        std::string steps;
        // Counted from 1, so the steps that held are one fewer: failing at step 2 reports 1 step.
        int failedStep;
        std::string why;
    };
    // The fixture has two objects named "Button", and "Button[2]" picks the second, as the index
    // counts from 1; under "Left/" a single one matches, so the same index finds nothing there.
    // "Left/Button/Off" starts active and the click turns it off, so the test can provoke a
    // failure for either expected value.
    const std::vector<Case> cases = {
        {R"({"click": "Nothing"})", 1, "no object \"Nothing\""},
        {R"({"click": "Button"})", 1,
         "2 objects are \"Button\": name it by its path from the scene root or pick one as \"Button[n]\""},
        {R"({"wait": 0.1}, {"click": "Button[2]"})", 2, "\"Button[2]\" is covered by \"Cover\""},
        {R"({"click": "Left/Button[2]"})", 1, "no object \"Left/Button[2]\" (1 match the name)"},
        {R"({"wait": 0.1}, {"click": "Right/Button"})", 2, "\"Right/Button\" is covered by \"Cover\""},
        {R"({"click": "HiddenButton"})", 1, "\"HiddenButton\" is inactive"},
        {R"({"click": "FarAway"})", 1, "\"FarAway\" is not on the screen"},
        {R"({"click": "Caption"})", 1, "\"Caption\" has no enabled touch item"},
        {R"({"expect_text": {"object": "Caption", "equals": "Fire"}})", 1,
         "\"Caption\" shows \"Fire & Water\", not \"Fire\""},
        {R"({"click": "Left/Button"}, {"expect_active": {"object": "Left/Button/Off", "equals": true}})", 2,
         "\"Left/Button/Off\" is inactive"},
        {R"({"expect_active": {"object": "Left/Button/Off", "equals": false}})", 1, "\"Left/Button/Off\" is active"},
        // Waited for, an expectation that never holds fails with its own why.
        {R"({"expect_active": {"object": "Left/Button/Off", "equals": false}, "timeout": 0.5})", 1,
         "\"Left/Button/Off\" is active"},
        {R"({"click": "HiddenButton", "timeout": 0.5})", 1, "\"HiddenButton\" is inactive"},
        {R"({"wait_scene": "NewMain", "timeout": 1})", 1,
         "\"NewMain\" is not shown after 1.0 s (the scene is \"Loading\")"},
        {R"({"type": "Player42"})", 1, "no text field has the focus"},
        {R"({"play": "level1.json"})", 1, "no level is running"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        // The cases share one file name, which works because RunGame has returned before the next
        // case replaces the file.
        std::vector<std::string> arguments = {"--headless", "--ui-script", WriteScript("failing", c.steps)};
        arguments.insert(arguments.end(), FixtureEntry.begin(), FixtureEntry.end());
        const Ended ended = RunGame(arguments, "failing");
        EXPECT_EQ(ended.exitCode, 1) << ended.errors;
        EXPECT_EQ(ended.line, nlohmann::json({{"scene", "Loading"},
                                              {"steps", c.failedStep - 1},
                                              {"failed", {{"step", c.failedStep}, {"why", c.why}}}}));
    }
}

// A script refused on reading is told apart from one that fails while playing: exit code 2 instead
// of 1, and step 0, which no real step has.
TEST(UiScript, AScriptThatCannotBeReadRunsNothing)
{
    // The whole list is built before the first run, so each written script has a name of its own.
    // The malformed one becomes {"steps": [{"click": ]} once wrapped, which is not JSON.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {UiFile("no-such-script.json"), "cannot open file"},
        {WriteScript("malformed", R"({"click": )"), "malformed"},
        {WriteScript("unknown-step", R"({"tap": "Button"})"), "unknown step \"tap\""},
        {WriteScript("unknown-key", R"({"key": "F13"})"), "unknown key \"F13\""},
        {WriteScript("two-actions", R"({"click": "A", "wait": 1})"), "a step holds one action"},
        {WriteScript("type-timeout", R"({"type": "A", "timeout": 1})"),
         "only wait_scene, play, click and expect_* take a timeout"},
        {WriteScript("negative-wait", R"({"wait": -1})"), "must not be negative"},
    };
    for (const auto& [script, problem] : cases) {
        SCOPED_TRACE(script);
        std::vector<std::string> arguments = {"--headless", "--ui-script", script};
        arguments.insert(arguments.end(), FixtureEntry.begin(), FixtureEntry.end());
        const Ended ended = RunGame(arguments, "unreadable");
        EXPECT_EQ(ended.exitCode, 2) << ended.errors;
        EXPECT_EQ(ended.line.value("steps", -1), 0);
        EXPECT_EQ(ended.line["failed"].value("step", -1), 0);
        // A fragment is enough here, so the reason may say more around it, unlike the exact match
        // for a failing step.
        EXPECT_NE(ended.line["failed"].value("why", "").find(problem), std::string::npos) << ended.line;
    }
}

// These runs leave out --headless, so the game needs a video driver. A skip in SetUp keeps the
// test body from running.
class InAWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
#if defined(__SANITIZE_ADDRESS__)
        // Mesa's software driver leaves blocks that LeakSanitizer reports; the release build runs these.
        GTEST_SKIP() << "GL driver allocations are reported as leaks under the sanitizers";
#endif
        // With no display, SDL is pointed at its offscreen driver; the final 0 leaves a driver
        // already set in the environment untouched.
        if (std::getenv("DISPLAY") == nullptr)
            setenv("SDL_VIDEODRIVER", "offscreen", 0);
    }
};

TEST_F(InAWindow, WithoutALevelOptionTheGameOpensOnTheEntryScene)
{
    // No script is given, so the exit code and the saved picture are what the test goes by.
    const std::filesystem::path shot =
        std::filesystem::temp_directory_path() / ("brenso-ui-" + std::to_string(::getpid()) + "-entry.png");
    std::vector<std::string> arguments = {"--screenshot", shot.string(), "--frames", "3"};
    arguments.insert(arguments.end(), FixtureEntry.begin(), FixtureEntry.end());
    const Ended ended = RunGame(arguments, "entry");
    EXPECT_EQ(ended.exitCode, 0) << ended.errors;
    EXPECT_TRUE(std::filesystem::exists(shot));
    std::filesystem::remove(shot);
}

TEST_F(InAWindow, AScreenshotSavesTheFrame)
{
    const std::filesystem::path shot =
        std::filesystem::temp_directory_path() / ("brenso-ui-" + std::to_string(::getpid()) + "-shot.png");
    // The raw strings are split around the path and give three steps: wait, screenshot to that
    // path, click. The click follows the picture, so the count of 3 also shows that the script
    // goes on after saving.
    const std::string script =
        WriteScript("window", R"({"wait": 0.2}, {"screenshot": ")" + shot.string() + R"("}, {"click": "Left/Button"})");
    std::vector<std::string> arguments = {"--ui-script", script};
    arguments.insert(arguments.end(), FixtureEntry.begin(), FixtureEntry.end());
    const Ended ended = RunGame(arguments, "window");
    EXPECT_EQ(ended.exitCode, 0) << ended.errors;
    EXPECT_EQ(ended.line, nlohmann::json({{"scene", "Loading"}, {"steps", 3}, {"failed", nullptr}}));
    // Fatal, because file_size throws on a missing file.
    ASSERT_TRUE(std::filesystem::exists(shot));
    EXPECT_GT(std::filesystem::file_size(shot), 1000u);
    std::filesystem::remove(shot);
}
