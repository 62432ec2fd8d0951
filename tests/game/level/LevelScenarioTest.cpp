// Headless matches on small fixture levels (tests/game/level/fixtures laid over the shipped assets):
// what the map builds, who collects and who dies, revives, doors and the finish, file errors.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "game/level/LevelBase.h"
#include "game/runner/LevelRunner.h"
#include "game/model/ExitDoor.h"
#include "game/model/Player.h"
#include "game/model/physics/PhysicsBodyComponent.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

using namespace Brenso;
using namespace Brenso::Game::Level;
using namespace Brenso::Game::Runner;

namespace {

// Runs whole matches through LevelRunner without a window and checks the result, the error text
// and the level left behind. Play writes the input script, lays the fixture folder over the
// shipped assets when asked, and runs up to a tick limit. The level stays reachable through
// LevelBase::Instance() afterwards, but the next Play replaces it, so checks on it belong right
// after their run. FirstTick finds the moment of an event by repeating the match with growing
// limits.
struct Played {
    int exitCode = 0;
    LevelRunResult result;
    std::string errors;
};

// Plays level n (a fixture when fixtures is set) for at most maxTicks ticks with the script text.
Played Play(int level, int maxTicks, bool fixtures = true, const std::string& script = R"({"steps": []})",
            std::map<std::string, int> roomProperties = {})
{
    // In the test process's own folder: ctest runs the cases as parallel processes.
    const std::string scriptPath = std::string(std::getenv("XDG_DATA_HOME")) + "/scenario-script.json";
    // The temporary stream closes here, so the script is complete before the runner opens it. Each
    // run overwrites the last one's script.
    std::ofstream(scriptPath) << script;
    LevelRunOptions options;
    options.level = level;
    options.maxTicks = maxTicks;
    options.inputs = scriptPath;
    options.roomProperties = std::move(roomProperties);
    // The fixture root goes in ahead of the shipped assets, so that its files take precedence and
    // the rest still come from the shipped folder.
    if (fixtures)
        options.assetRoots.push_back(std::string(BRENSO_TEST_DIR) + "/fixtures");
    options.assetRoots.push_back(std::string(BRENSO_SOURCE_DIR) + "/assets");
    Played run;
    std::ostringstream out, errors;
    run.exitCode = LevelRunner::Run(options, out, errors, &run.result);
    run.errors = errors.str();
    return run;
}

// The first tick limit at which the condition holds on the level left by the run.
template <class Condition>
int FirstTick(int level, int from, int to, Condition condition, const std::string& script = R"({"steps": []})")
{
    // Each limit replays the match from the start, so the answer is only meaningful if equal input
    // gives equal matches. Wide ranges cost many full runs. A result of -1 means the condition
    // held at no limit in the range.
    for (int ticks = from; ticks <= to; ++ticks) {
        Play(level, ticks, true, script);
        if (condition(*LevelBase::Instance()))
            return ticks;
    }
    return -1;
}

int CountObjectsNamed(const std::string& name)
{
    int count = 0;
    // Objects already marked for destruction may still be in the world's list, so they are left
    // out of the count.
    for (const auto& object : Engine::World::Get().Objects())
        if (!object->IsDestroying() && object->Name() == name)
            ++count;
    return count;
}

} // namespace

TEST(LevelScenario, ShippedLevelOneBuildsItsGroundBandsSpawnsAndDoors)
{
    const Played run = Play(1, 60, false);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const LevelBase& level = *LevelBase::Instance();
    for (const char* name : {"PhysicsBody Ground 16", "PhysicsBody Ground 12", "PhysicsBody Ground 8",
                             "PhysicsBody Ground 4", "PhysicsBody Ground 0"})
        EXPECT_EQ(CountObjectsNamed(name), 1) << name;
    ASSERT_NE(level.physicsGround, nullptr);
    EXPECT_EQ(level.physicsGround->GetGameObject().Name(), "PhysicsBody Ground 16");
    EXPECT_EQ(CountObjectsNamed("PhysicsBody River"), 0);
    // One diamond a character on the ledge before the doors, so neither counter reads "0/0".
    EXPECT_EQ(level.totalRedDiamond, 1);
    EXPECT_EQ(level.totalBlueDiamond, 1);
    EXPECT_EQ(level.widthBox.Raw(), 2989297152);
    EXPECT_EQ(level.bottomLeftOfLevel.X.Raw(), -47828754432);
    EXPECT_EQ(level.bottomLeftOfLevel.Y.Raw(), -29892971520);
    EXPECT_EQ(level.lastPositionFire.X.Raw(), -40355511552);
    EXPECT_EQ(level.lastPositionFire.Y.Raw(), -25409025792);
    EXPECT_EQ(level.lastPositionWater.X.Raw(), -34376917248);
    ASSERT_NE(level.fireDoor, nullptr);
    ASSERT_NE(level.waterDoor, nullptr);
    // Door bodies are built through the instantiated object's float transform, which may round
    // the computed point by one raw unit.
    EXPECT_EQ(level.fireDoor->physicsBody->body->Position().X.Raw(), 26903674368);
    EXPECT_NEAR(level.fireDoor->physicsBody->body->Position().Y.Raw(), -1046254074, 1);
    EXPECT_EQ(level.waterDoor->physicsBody->body->Position().X.Raw(), 35871565824);
}

TEST(LevelScenario, ShippedRiverLevelBuildsOneSensorAndOneBedPerRun)
{
    ASSERT_EQ(Play(3, 40, false).exitCode, 0);
    EXPECT_EQ(CountObjectsNamed("PhysicsBody River"), 4);
    EXPECT_EQ(CountObjectsNamed("PhysicsBody Static River"), 4);
    EXPECT_EQ(LevelBase::Instance()->totalRedDiamond, 1);
    EXPECT_EQ(LevelBase::Instance()->totalBlueDiamond, 1);
}

TEST(LevelScenario, FireRiverKillsOnlyWaterWhichRevivesNinetyTicksLaterThenLoses)
{
    const Played run = Play(1, 1000);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(run.result.outcome, "loss");
    // Water starts with one life. The first death brings it to 0 and still allows a revival; the
    // second brings it to -1 and loses the level.
    EXPECT_EQ(run.result.liveOfBlue, -1);
    EXPECT_EQ(run.result.liveOfRed, 1) << "the fire character stands in the fire river unharmed";

    const int death = FirstTick(1, 30, 120, [](const LevelBase& level) { return level.liveOfBlue == 0; });
    ASSERT_GT(death, 0);
    // The window starts 80 ticks after the death, when water must still be dead, so a revival that
    // comes too early gives a difference other than 90. Asking for 0 lives rules out a second
    // death.
    const int revive = FirstTick(1, death + 80, death + 100, [](const LevelBase& level) {
        const Game::Model::Player* water = level.PlayerAt(1);
        return water && water->alive && level.liveOfBlue == 0;
    });
    EXPECT_EQ(revive - death, 90);
}

TEST(LevelScenario, ToxicWaterKillsBoth)
{
    const Played run = Play(2, 1000);
    EXPECT_EQ(run.result.outcome, "loss");
    // Only a loss of at least one life each is asked for, so the order of the deaths does not
    // matter.
    EXPECT_LT(run.result.liveOfRed, 1);
    EXPECT_LT(run.result.liveOfBlue, 1);
}

TEST(LevelScenario, DiamondsCountOnlyForTheirOwnCharacter)
{
    const Played other = Play(3, 120);
    EXPECT_EQ(other.result.collectedRed, 0);
    EXPECT_EQ(other.result.collectedBlue, 0);
    const Played own = Play(4, 120);
    EXPECT_EQ(own.result.collectedRed, 1);
    EXPECT_EQ(own.result.collectedBlue, 1);
}

TEST(LevelScenario, DoorsOpenOnlyWithAllDiamondsAndTheLevelEndsThirtyTicksLater)
{
    const Played won = Play(5, 600);
    ASSERT_EQ(won.result.outcome, "win");
    const int finished = FirstTick(5, 30, 100, [](const LevelBase& level) { return level.isFinishLevel; });
    ASSERT_GT(finished, 0);
    EXPECT_EQ(won.result.tick - finished, 30);

    const Played missing = Play(6, 300);
    EXPECT_EQ(missing.result.outcome, "running");
    EXPECT_FALSE(LevelBase::Instance()->fireDoor->isOpen);
    EXPECT_TRUE(LevelBase::Instance()->waterDoor->isOpen);
    // The door its character stands at without every diamond shows the marker; the open one not.
    const Engine::GameObject* fireMarker = LevelBase::Instance()->fireDoor->errorRef.Get();
    const Engine::GameObject* waterMarker = LevelBase::Instance()->waterDoor->errorRef.Get();
    ASSERT_TRUE(fireMarker && waterMarker);
    EXPECT_TRUE(fireMarker->ActiveSelf());
    EXPECT_FALSE(waterMarker->ActiveSelf());
}

TEST(LevelScenario, CharacterRevivesAtTheLastCheckpointItTouched)
{
    const std::string script = R"({"steps": [{"ticks": 40, "keys": "R", "control": "water"}]})";
    const int death = FirstTick(
        7, 40, 160, [](const LevelBase& level) { return level.liveOfBlue == 0; }, script);
    ASSERT_GT(death, 0);
    // Stops 90 ticks after the death, the revival delay measured in the fire river test, so water
    // has had no time to move far.
    Play(7, death + 90, true, script);
    const LevelBase& level = *LevelBase::Instance();
    const Game::Model::Player* water = level.PlayerAt(1);
    ASSERT_TRUE(water && water->alive);
    // The checkpoint stands at the centre of cell [6, 3]: x = L + 3.5 tiles.
    const float checkpointX = level.bottomLeftOfLevel.X.ToFloat() + 3.5f * level.widthBox.ToFloat();
    EXPECT_NEAR(level.lastPositionWater.X.ToFloat(), checkpointX, 1e-3);
    EXPECT_NEAR(water->GetTransform().Position().x, checkpointX, 1e-2);
}

TEST(LevelScenario, UnreadableLevelFilesEndTheRunWithCodeTwoNamingTheFile)
{
    const Played fractional = Play(8, 200);
    EXPECT_EQ(fractional.exitCode, 2);
    EXPECT_NE(fractional.errors.find("offset"), std::string::npos) << fractional.errors;
    // Every level number has a shipped header, so the fixture lays a truncated one over level 9's.
    const Played truncated = Play(9, 200);
    EXPECT_EQ(truncated.exitCode, 2);
    EXPECT_NE(truncated.errors.find("Text/9.json"), std::string::npos) << truncated.errors;
}

TEST(LevelScenario, LevelIndexOutsideTheLevelsEndsTheStartWithAReason)
{
    // The room property decides the level here, even though the options ask for level 1.
    for (int index : {-1, 20, 1000}) {
        const Played run = Play(1, 200, false, R"({"steps": []})", {{"l", index}});
        EXPECT_EQ(run.exitCode, 2) << index;
        EXPECT_NE(run.errors.find("\"l\""), std::string::npos) << run.errors;
        EXPECT_FALSE(LevelBase::Instance()->isPlaced);
    }
}

TEST(LevelScenario, LivesAndHeartsOutsideTheirRangesAreIgnored)
{
    struct Case {
        std::map<std::string, int> properties;
        int red, blue;
    };
    // Lives are the sum of two properties: 3 + 2 = 5 for red and 2 + 1 = 3 for blue. In the last
    // row only the second addend is refused, which leaves the default of 1.
    const Case cases[] = {
        {{{"rh", 3}, {"bh", 2}, {"fi", 2}, {"wi", 1}}, 5, 3},
        {{{"rh", 99}, {"bh", -4}}, 0, 0}, // refused: the lives stay as the scene woke
        {{{"fi", 7}, {"wi", -1}}, 1, 1},
    };
    for (const Case& c : cases) {
        const Played run = Play(5, 60, true, R"({"steps": []})", c.properties);
        EXPECT_EQ(run.result.liveOfRed, c.red);
        EXPECT_EQ(run.result.liveOfBlue, c.blue);
    }
}
