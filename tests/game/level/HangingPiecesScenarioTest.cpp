// Headless matches on small fixture levels with the pieces that hang, swing, slide or blow:
// each level holds one kind of piece and what moves it (a dropped box, a character, a switch).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/level/LevelBase.h"
#include "game/model/Cloud.h"
#include "game/model/Hammer.h"
#include "game/model/HangingPlatform.h"
#include "game/model/MovingBox.h"
#include "game/model/NodeObject.h"
#include "game/model/Player.h"
#include "game/model/Pulley.h"
#include "game/model/Roman.h"
#include "game/model/WindMaker.h"
#include "game/model/physics/PhysicsBodyComponent.h"
#include "game/model/physics/PhysicsRevoluteJointComponent.h"
#include "game/runner/LevelRunner.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/lines/WideLine.h"

using namespace Brenso;
using namespace Brenso::Game;
using namespace Brenso::Game::Level;
using namespace Brenso::Game::Runner;

namespace {

// Plays a fixture level for maxTicks with the script's steps ({"ticks": n, "keys": "LRJ"}).
int Play(int level, int maxTicks, const std::string& steps = "")
{
    // The environment has to provide XDG_DATA_HOME, since getenv returns null for an unset
    // variable and a string cannot be built from null.
    const std::string scriptPath = std::string(std::getenv("XDG_DATA_HOME")) + "/hanging-script.json";
    // The unnamed stream is closed at the end of this statement, so the script is complete on disk
    // before the runner reads it. With no steps it holds an empty list.
    std::ofstream(scriptPath) << R"({"steps": [)" + steps + "]}";
    LevelRunOptions options;
    options.level = level;
    options.maxTicks = maxTicks;
    options.inputs = scriptPath;
    options.assetRoots.push_back(std::string(BRENSO_TEST_DIR) + "/fixtures-hanging");
    options.assetRoots.push_back(std::string(BRENSO_SOURCE_DIR) + "/assets");
    std::ostringstream out, errors;
    LevelRunResult result;
    // The level stays reachable through LevelBase::Instance() after the run, which is how the
    // tests inspect the final tick. Another Play starts a new match, so they copy numbers out and
    // look the pieces up again.
    return LevelRunner::Run(options, out, errors, &result);
}

template <class Piece> std::vector<Piece*> Pieces()
{
    std::vector<Piece*> found;
    // Keeps the order of the level's object list, on which the cloud test relies when it takes the
    // first and second cloud.
    for (Model::BaseObject* piece : LevelBase::Instance()->listOfObj)
        if (auto* typed = dynamic_cast<Piece*>(piece))
            found.push_back(typed);
    return found;
}

template <class Piece> Piece& Only()
{
    const std::vector<Piece*> found = Pieces<Piece>();
    EXPECT_EQ(found.size(), 1u);
    // With no such piece, at throws and the test fails there, where plain indexing would read past
    // the end.
    return *found.at(0);
}

Physics::Body& BodyOf(const Engine::GameObject& object)
{
    auto* component = object.GetComponent<Model::PhysicsBodyComponent>();
    EXPECT_TRUE(component && component->body) << object.Name();
    return *component->body;
}

Physics::Body& BodyOf(const Model::BaseObject& piece) { return BodyOf(piece.GetGameObject()); }

} // namespace

double Degrees(FixedNumber radians) { return radians.ToDouble() * 180.0 / 3.14159265358979323846; }

// Index 0 is fire and 1 is water.
Model::Player& Character(int index) { return *LevelBase::Instance()->PlayerAt(index); }

TEST(HangingPiecesScenario, HangingPlatformKeepsItsRopeLengthAndSwingsBackUnderALoad)
{
    // Fixture 2: a platform on a 3-unit rope; a box slides down a ramp onto it from the left,
    // arriving some 30 ticks after the hand-over.
    Play(2, 60);
    Play(2, LevelBase::Instance()->placedTick + 5);
    {
        Model::HangingPlatform& platform = Only<Model::HangingPlatform>();
        const Physics::Body& own = BodyOf(platform);
        const Physics::Body& anchor = BodyOf(*platform.anchor);
        EXPECT_EQ(anchor.GetType(), Physics::BodyType::Static);
        EXPECT_NEAR((own.Position() - anchor.Position()).Length().ToDouble(), 3.0, 1e-3) << "hangs at its rope length";
        EXPECT_NEAR((own.Position().X - anchor.Position().X).ToDouble(), 0.0, 1e-3) << "straight below its anchor";
        EXPECT_NEAR(platform.rope->GetTransform().LocalScale().y, 3.0f / 3.8f, 1e-4);
    }
    // The sliding load pushes it: once it has landed the platform swings out to one side and back
    // past the middle, on its rope all the time, and stays level with the load off its middle (a platform that turned
    // about its rope point would throw whatever stands on it).
    bool left = false, right = false;
    for (int ticks = 80; ticks <= 220; ticks += 5) {
        Play(2, ticks);
        Model::HangingPlatform& platform = Only<Model::HangingPlatform>();
        const Physics::PhysicsVector2 toPlatform = BodyOf(platform).Position() - BodyOf(*platform.anchor).Position();
        EXPECT_NEAR(toPlatform.Length().ToDouble(), 3.0, 2e-3) << "the rope holds the load at tick " << ticks;
        EXPECT_NEAR(Degrees(BodyOf(platform).Angle()), 0.0, 0.5) << "stays level at tick " << ticks;
        left = left || toPlatform.X.ToDouble() < -0.02;
        right = right || toPlatform.X.ToDouble() > 0.02;
    }
    EXPECT_TRUE(left && right) << "swings to and fro under the anchor";
    // Fixture 12: fire jumps onto the platform and runs along it to the right: the platform swings out
    // with the run, then back under its anchor while fire stands on it, on its rope and level all the time.
    const std::string run = R"({"ticks": 1, "keys": ""}, {"ticks": 11, "keys": "R"}, {"ticks": 1, "keys": "RJ"},
        {"ticks": 15, "keys": "R"}, {"ticks": 9, "keys": ""}, {"ticks": 15, "keys": "R"})";
    double farthest = 0.0, last = 0.0;
    for (int ticks = 40; ticks <= 200; ticks += 10) {
        Play(12, ticks, run);
        Model::HangingPlatform& platform = Only<Model::HangingPlatform>();
        const Physics::PhysicsVector2 toPlatform = BodyOf(platform).Position() - BodyOf(*platform.anchor).Position();
        EXPECT_NEAR(toPlatform.Length().ToDouble(), 3.0, 2e-3) << "the rope holds at tick " << ticks;
        EXPECT_NEAR(Degrees(BodyOf(platform).Angle()), 0.0, 0.5) << "level at tick " << ticks;
        farthest = std::max(farthest, toPlatform.X.ToDouble());
        last = toPlatform.X.ToDouble();
    }
    EXPECT_GT(farthest, 0.5) << "swings out with the run";
    EXPECT_NEAR(last, 0.0, 0.05) << "swings back under its anchor";
}

TEST(HangingPiecesScenario, PulleyWeightsTradeHeightOneForOne)
{
    // Fixture 3: equal weights balance; a box dropped on weight 1 lowers it and raises weight 2.
    Play(3, 45);
    // Copied out as numbers, because the next Play replaces the match these bodies belong to.
    const double before1 = BodyOf(*Only<Model::Pulley>().body1).Position().Y.ToDouble();
    const double before2 = BodyOf(*Only<Model::Pulley>().body2).Position().Y.ToDouble();
    EXPECT_NEAR(before1, before2, 1e-3) << "equal weights at equal offsets stay level";

    Play(3, 160);
    Model::Pulley& pulley = Only<Model::Pulley>();
    const double after1 = BodyOf(*pulley.body1).Position().Y.ToDouble();
    const double after2 = BodyOf(*pulley.body2).Position().Y.ToDouble();
    EXPECT_LT(after1, before1 - 0.5) << "the loaded weight sinks";
    // The rope has a fixed length, so what one side loses the other gains: the sum of both heights
    // stays the same to within 0.02.
    EXPECT_NEAR(after2 - before2, before1 - after1, 2e-2) << "the other rises as far";
    // The rope is drawn weight 1, wheel 1, wheel 2, weight 2.
    ASSERT_EQ(pulley.listPoint.size(), 4u);
    EXPECT_NEAR(pulley.listPoint[0].y, after1, 1e-3);
    EXPECT_NEAR(pulley.listPoint[1].x, pulley.anchor1->GetTransform().Position().x, 1e-3);
    EXPECT_NEAR(pulley.listPoint[2].x, pulley.anchor2->GetTransform().Position().x, 1e-3);
    EXPECT_NEAR(pulley.listPoint[3].y, after2, 1e-3);
    ASSERT_NE(pulley.ropeLine, nullptr);
    // The drawn line must hold the very points the pulley computed, so that the rope on screen
    // follows the weights.
    EXPECT_EQ(pulley.ropeLine->Points(), pulley.listPoint);
}

TEST(HangingPiecesScenario, PushedBoxSlidesWithItsFrictionAndStops)
{
    // Fixtures 4 and 5: fire walks into the box for 25 ticks; 5's box has the level's friction 0.02.
    const std::string push = R"({"ticks": 75, "keys": ""}, {"ticks": 25, "keys": "R"}, {"ticks": 200, "keys": "L"})";
    double travelled[2];
    for (int level : {4, 5}) {
        SCOPED_TRACE(level);
        // Stops during the waiting step, before the push, to learn where the box starts.
        Play(level, 60, push);
        const double start = BodyOf(Only<Model::MovingBox>()).Position().X.ToDouble();
        Play(level, 280, push);
        const Physics::Body& box = BodyOf(Only<Model::MovingBox>());
        EXPECT_NEAR(box.LinearVelocity().X.ToDouble(), 0.0, 1e-3) << "come to rest";
        // Levels 4 and 5 fill slots 0 and 1, so the two distances can be compared after the loop.
        travelled[level - 4] = box.Position().X.ToDouble() - start;
        EXPECT_GT(travelled[level - 4], 0.2) << "pushed to the right";
    }
    EXPECT_GT(travelled[1], travelled[0] + 1.0) << "the smoother box slides farther";
}

// The hinge stops the bar at 20 degrees either way. It rests at -20 until the box lands, and 15
// ticks later it must be close to +20.
TEST(HangingPiecesScenario, TiltedBarTurnsOnItsHingeUnderALoad)
{
    // Fixture 6: a "right" bar rests right end down; a box lands on its raised left end.
    Play(6, 45);
    EXPECT_NEAR(Degrees(BodyOf(Only<Model::Roman>()).Angle()), -20.0, 0.05);
    Play(6, 60);
    EXPECT_NEAR(Degrees(BodyOf(Only<Model::Roman>()).Angle()), 20.0, 1.0) << "turned over to its other limit";
}

TEST(HangingPiecesScenario, HammerSwingsBetweenItsLimitsAndItsHeadKills)
{
    // Fixture 7: a "left" hammer (limits +-60 degrees, speed 2) whose head sweeps where fire stands.
    Play(7, 43);
    // Two matches that end one tick apart give the direction of the swing: an angle smaller at
    // tick 44 than at 43 means it is moving toward the lower limit.
    const double first = Degrees(Only<Model::Hammer>().revoluteJoint->joint->JointAngle());
    Play(7, 44);
    EXPECT_LT(Degrees(Only<Model::Hammer>().revoluteJoint->joint->JointAngle()), first) << "left swings down first";
    EXPECT_TRUE(Character(0).alive);

    double lowest = 0, highest = 0;
    // Samples 21 moments of the swing, from tick 60 to 140, to find how far it gets to both sides.
    // The half degree beyond 60 allows for the joint passing its limit slightly.
    for (int ticks = 60; ticks <= 140; ticks += 4) {
        Play(7, ticks);
        const double angle = Degrees(Only<Model::Hammer>().revoluteJoint->joint->JointAngle());
        lowest = std::min(lowest, angle);
        highest = std::max(highest, angle);
        EXPECT_GT(angle, -60.5);
        EXPECT_LT(angle, 60.5);
    }
    EXPECT_LT(lowest, -40.0) << "reaches close to the lower limit";
    EXPECT_GT(highest, 40.0) << "and back up close to the upper one";
    // Reads the match of the last pass, at tick 140, when the head has swept both ways.
    EXPECT_FALSE(Character(0).alive) << "the head killed fire";
    EXPECT_TRUE(Character(1).alive) << "water stood away from it";
}

// The counter runs from 0 to 30 before the state flips, so a duration of 30 makes each state last
// 31 ticks.
TEST(HangingPiecesScenario, CloudSwitchesEveryDurationPlusOneTicks)
{
    // Fixture 8: cloud 1 starts solid, cloud 2 passable, both for 30 ticks a state.
    Play(8, 43);
    // The steps are worked out from the counter found here, so the test does not depend on which
    // tick the clouds began counting. With a count of 10, the first flip comes 21 ticks later, and
    // 52 ticks later the cloud is solid again.
    const int count = Pieces<Model::Cloud>()[0]->count;
    ASSERT_GT(count, 0);
    ASSERT_LT(count, 30);
    struct Step {
        int after; // ticks after the first look
        bool firstSolid;
        int count;
    } steps[] = {{0, true, count},
                 {30 - count, true, 30},
                 {31 - count, false, 0},
                 {61 - count, false, 30},
                 {62 - count, true, 0}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.after);
        Play(8, 43 + step.after);
        const std::vector<Model::Cloud*> clouds = Pieces<Model::Cloud>();
        ASSERT_EQ(clouds.size(), 2u);
        EXPECT_EQ(clouds[0]->count, step.count);
        EXPECT_EQ(clouds[0]->currentState, step.firstSolid);
        EXPECT_EQ(BodyOf(*clouds[0]).IsSensor(), !step.firstSolid) << "a passable cloud's body is a sensor";
        EXPECT_EQ(BodyOf(*clouds[1]).IsSensor(), step.firstSolid) << "the other runs the opposite way";
    }
}

// Three moments of one scripted match: before the plate is held down, while fire stands on it, and
// after fire has left.
TEST(HangingPiecesScenario, FanBlowsWaterUpOnlyWhileItsPlateIsPressed)
{
    // Fixture 9: fire stands on the plate for a while and walks off; water rests above the fan.
    const std::string steps =
        R"({"ticks": 10, "keys": ""}, {"ticks": 18, "keys": "R"}, {"ticks": 40, "keys": ""}, {"ticks": 30, "keys": "L"})";
    Play(9, 70, steps);
    // The height at rest is the measure for both later checks: water must rise more than 0.5 above
    // it and then come back to it.
    const double resting = BodyOf(Character(1)).Position().Y.ToDouble();
    EXPECT_FALSE(Only<Model::WindMaker>().IsOn());
    EXPECT_FALSE(Only<Model::WindMaker>().windRef->ActiveSelf()) << "no wind art while still";

    Play(9, 105, steps);
    EXPECT_TRUE(Only<Model::WindMaker>().IsOn());
    EXPECT_TRUE(Only<Model::WindMaker>().windRef->ActiveSelf());
    EXPECT_GT(BodyOf(Character(1)).Position().Y.ToDouble(), resting + 0.5) << "blown upward";
    EXPECT_NEAR(BodyOf(Character(1)).LinearVelocity().X.ToDouble(), 0.0, 1e-6) << "an upward fan never pushes sideways";

    Play(9, 150, steps);
    // The fan has to go off again when the plate is released, so it follows the plate and does not
    // act as a one-time switch.
    EXPECT_FALSE(Only<Model::WindMaker>().IsOn());
    EXPECT_NEAR(BodyOf(Character(1)).Position().Y.ToDouble(), resting, 1e-3) << "back down once the plate is free";
}

// An element of unknown type is skipped with a message, and the rest of the level goes on as
// usual.
TEST(HangingPiecesScenario, AnUnknownTypeIsNamedOnceAndTheLevelStillStarts)
{
    std::vector<std::string> lines;
    // The capture writes into a local vector, so it is removed right after the run, before that
    // vector can go out of scope.
    Engine::Log::SetCapture([&lines](Engine::Log::Level, const std::string& line) { lines.push_back(line); });
    Play(10, 80);
    Engine::Log::SetCapture(nullptr);
    int named = 0;
    for (const std::string& line : lines)
        if (line.find("\"Cloud\"") != std::string::npos) {
            ++named;
            // The message has to say which file and which element is meant, so that a level author
            // can find the entry.
            EXPECT_NE(line.find("Text/10data.json"), std::string::npos) << line;
            EXPECT_NE(line.find("element 1 "), std::string::npos) << line;
        }
    // Exactly one: a message repeated on each tick would fail here, and so would a silent skip.
    EXPECT_EQ(named, 1);
    EXPECT_TRUE(LevelBase::Instance()->isPlaced);
    EXPECT_TRUE(LevelBase::Instance()->startError.empty());
    EXPECT_EQ(Pieces<Model::MovingBox>().size(), 2u) << "the elements around it are placed";
}

// Unlike an unknown type, a missing key ends the start: the run returns a nonzero code and the
// level keeps the reason in startError.
TEST(HangingPiecesScenario, ABrokenObjectFileEndsTheStartNamingItsFileAndKey)
{
    // Fixture 11: a cloud without "duration_state".
    EXPECT_NE(Play(11, 80), 0);
    // The level object is still there after the failed start, so its state and its error text can
    // be read.
    const LevelBase& level = *LevelBase::Instance();
    EXPECT_FALSE(level.isPlaced) << "the completion never ran";
    EXPECT_NE(level.startError.find("duration_state"), std::string::npos) << level.startError;
    EXPECT_NE(level.startError.find("Text/11data.json"), std::string::npos) << level.startError;
}
