// Headless matches on fixture levels with light emitters, mirrors and receivers: the beam's path
// and the receivers it switches, rotating mirrors on a switch, the mirror slider's two ends, the
// same simulation whatever the window, and a level solved by bending a beam onto its receiver.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "game/level/LevelBase.h"
#include "game/runner/LevelRunner.h"
#include "game/model/CollisionCategories.h"
#include "game/model/LightBeamer.h"
#include "game/model/LightPusher.h"
#include "game/model/MirrorInfinite.h"
#include "game/model/MirrorMoving.h"
#include "game/model/MirrorSlider.h"
#include "game/model/RotMirror.h"
#include "game/model/physics/PhysicsBodyComponent.h"
#include "game/model/physics/PhysicsPrismaticJointComponent.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/lines/WideLine.h"
#include "platform/physics/Fixture.h"
#include "platform/render/MeshRenderer.h"

using namespace Brenso;
using namespace Brenso::Game;
using namespace Brenso::Game::Level;
using namespace Brenso::Game::Runner;

namespace {

std::string Steps(const std::string& steps) { return R"({"steps": [)" + steps + "]}"; }

LevelRunResult Play(int level, int maxTicks, const std::string& script = Steps(""))
{
    const std::string scriptPath = std::string(std::getenv("XDG_DATA_HOME")) + "/light-script.json";
    std::ofstream(scriptPath) << script;
    LevelRunOptions options;
    options.level = level;
    options.maxTicks = maxTicks;
    options.inputs = scriptPath;
    options.assetRoots.push_back(std::string(BRENSO_TEST_DIR) + "/light-fixtures");
    options.assetRoots.push_back(std::string(BRENSO_SOURCE_DIR) + "/assets");
    std::ostringstream out, errors;
    LevelRunResult result;
    EXPECT_EQ(LevelRunner::Run(options, out, errors, &result), 0) << errors.str();
    EXPECT_TRUE(LevelBase::Instance()->startError.empty()) << LevelBase::Instance()->startError;
    return result;
}

// The tick at which the level is handed to the players; script ticks count from it.
int Handover(int level)
{
    Play(level, 60);
    return LevelBase::Instance()->placedTick;
}

template <class T> T* Piece(int id)
{
    const LevelBase& level = *LevelBase::Instance();
    for (Model::BaseObject* piece : level.listOfObj)
        if (auto* found = dynamic_cast<T*>(piece); found && found->idObject == id)
            return found;
    for (Model::Button* button : level.buttons)
        if (auto* found = dynamic_cast<T*>(button); found && found->idObject == id)
            return found;
    return nullptr;
}

Model::Button& Switch(int id)
{
    auto* found = Piece<Model::Button>(id);
    EXPECT_NE(found, nullptr) << "switch " << id;
    static Model::Button none;
    return found ? *found : none;
}

Physics::PhysicsVector2 BodyPosition(const Model::BaseObject& piece) { return piece.physicsBody->body->Position(); }
double Angle(const Model::BaseObject& piece) { return piece.physicsBody->body->Angle().ToDouble(); }

} // namespace

TEST(LightBeamScenario, ReceiverOfTheBeamsColourLightsATickAfterTheHitAndABodyInTheWaySwitchesTheListOff)
{
    // Fire runs and jumps right through the red beam and on to the wall.
    const int start = Handover(1);
    ASSERT_GT(start, 0);
    const std::string script = Steps(R"({"ticks": 200, "keys": "RJ"})");
    struct Tick {
        bool hitsReceiver, receiverOn, otherListedOn;
    };
    std::vector<Tick> ticks;
    for (int t = start - 8; t <= start + 60; ++t) {
        Play(1, t, script);
        auto* beamer = Piece<Model::LightBeamer>(10);
        ASSERT_NE(beamer, nullptr);
        ASSERT_EQ(beamer->buttonRef.size(), 3u) << "two receivers and an empty entry for id 99";
        EXPECT_EQ(beamer->buttonRef[2].Get(), nullptr);
        const Model::Button& receiver = Switch(1);
        ticks.push_back({beamer->lastObj.Get() == &receiver.GetGameObject(), receiver.isOn, Switch(2).isOn});
    }
    // The beam reaches the receiver, then the character passes through it, then it is back.
    std::size_t firstHit = 0;
    while (firstHit < ticks.size() && !ticks[firstHit].hitsReceiver)
        ++firstHit;
    ASSERT_LT(firstHit + 1, ticks.size());
    bool blocked = false, back = false;
    for (std::size_t i = firstHit; i + 1 < ticks.size(); ++i) {
        // Each tick's test acts on the path of the tick before.
        EXPECT_EQ(ticks[i + 1].receiverOn, ticks[i].hitsReceiver) << "tick " << i;
        EXPECT_FALSE(ticks[i].otherListedOn);
        blocked = blocked || !ticks[i].hitsReceiver;
        back = back || (blocked && ticks[i].hitsReceiver);
    }
    EXPECT_FALSE(ticks[firstHit].receiverOn) << "not on the tick the beam first meets it";
    EXPECT_TRUE(blocked) << "fire stood in the beam";
    EXPECT_TRUE(back) << "and walked on out of it";
}

TEST(LightBeamScenario, ReceiverOfAnotherColourSwitchesTheListedOnesOffAndStaysOff)
{
    Play(1, Handover(1) + 5);
    // Emitter 11 lights receiver 4; emitter 12, tested after it, ends on blue receiver 3 with
    // receiver 4 listed.
    auto* green = Piece<Model::LightBeamer>(11);
    auto* other = Piece<Model::LightBeamer>(12);
    ASSERT_TRUE(green && other);
    EXPECT_EQ(green->lastObj.Get(), &Switch(4).GetGameObject());
    EXPECT_EQ(other->lastObj.Get(), &Switch(3).GetGameObject());
    EXPECT_FALSE(Switch(4).isOn) << "the later test switched its list off";
    EXPECT_FALSE(Switch(3).isOn) << "a blue receiver is not lit by a green beam";
}

TEST(LightBeamScenario, TwoFixedMirrorsBendTheBeamIntoItsReceiverAndTheLineShowsEveryPoint)
{
    Play(2, Handover(2) + 5);
    auto* beamer = Piece<Model::LightBeamer>(10);
    ASSERT_NE(beamer, nullptr);
    const std::vector<Physics::PhysicsVector2>& path = beamer->listOfIntersect;
    ASSERT_EQ(path.size(), 4u) << "start, two mirrors, the receiver";
    const Physics::PhysicsVector2 first = BodyPosition(Switch(1)), second = BodyPosition(Switch(2));
    const Engine::Vector3 placed = beamer->GetTransform().Position();
    const Physics::PhysicsVector2 emitter{FixedNumber::FromFloat(placed.x), FixedNumber::FromFloat(placed.y)};
    // Raw start: the emitter's point and 0.01 along the beam.
    EXPECT_EQ(path[0].X, emitter.X + FixedNumber::FromFloat(0.01f));
    EXPECT_EQ(path[0].Y, emitter.Y);
    // Right into the first mirror, down into the second, right into the receiver: each hit on the
    // mirror's face, a half thickness before its hinge.
    EXPECT_EQ(path[1].Y, emitter.Y);
    EXPECT_NEAR(path[1].X.ToDouble(), first.X.ToDouble() - 0.05 * std::sqrt(2.0), 2e-3);
    EXPECT_NEAR(path[2].X.ToDouble(), path[1].X.ToDouble(), 1e-3) << "turned by 90 degrees";
    EXPECT_NEAR(path[2].Y.ToDouble(), second.Y.ToDouble() + 0.05 * std::sqrt(2.0) + (first.X - path[1].X).ToDouble(),
                3e-3);
    EXPECT_NEAR(path[3].Y.ToDouble(), path[2].Y.ToDouble(), 1e-3) << "sent on by the second";
    EXPECT_GT(path[3].X, path[2].X);
    EXPECT_EQ(beamer->lastObj.Get(), &Switch(3).GetGameObject());
    EXPECT_TRUE(Switch(3).isOn);

    // The drawn line: the path's points in order, the rest at its end; the beam's colour on "Game".
    ASSERT_EQ(beamer->listPoint.size(), Model::LightBeamer::DRAWN_POINTS);
    for (std::size_t i = 0; i < beamer->listPoint.size(); ++i) {
        const Physics::PhysicsVector2& p = path[std::min(i, path.size() - 1)];
        EXPECT_FLOAT_EQ(beamer->listPoint[i].x, p.X.ToFloat()) << i;
        EXPECT_FLOAT_EQ(beamer->listPoint[i].y, p.Y.ToFloat()) << i;
    }
    const Lines::WideLine* line = beamer->laserLine.Get();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetGameObject().Name(), "LaserLine");
    EXPECT_EQ(line->Points(), beamer->listPoint);
    EXPECT_EQ(line->GetColor(), LevelBase::Instance()->color6);
    EXPECT_EQ(line->WidthPixels(), static_cast<float>(LevelBase::Instance()->lineWidth));
    const auto* renderer = line->GetGameObject().GetComponent<Render::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->SortingLayerName(), "Game");
    EXPECT_EQ(renderer->SortingOrder(), 4);
}

TEST(LightBeamScenario, CratesAndSensorsLetTheBeamThrough)
{
    Play(2, Handover(2) + 40);
    const LevelBase& level = *LevelBase::Instance();
    // The free mirror's crate is in OUTER_MIRROR: the white beam meets the glass inside it and
    // turns up to the ceiling.
    auto* crateBeam = Piece<Model::LightBeamer>(11);
    auto* mirror = Piece<Model::MirrorMoving>(12);
    ASSERT_TRUE(crateBeam && mirror);
    const Physics::Body& crate = *mirror->physicsBody->body;
    int outer = 0;
    for (const Physics::Fixture* fixture : crate.Fixtures())
        outer += fixture->CategoryBits() == Model::CollisionCategories::OUTER_MIRROR ? 1 : 0;
    EXPECT_EQ(outer, 1) << "the crate's frame, not its glass";
    const std::vector<Physics::PhysicsVector2>& bent = crateBeam->listOfIntersect;
    ASSERT_EQ(bent.size(), 3u);
    EXPECT_GT(bent[1].X.ToDouble(), crate.Position().X.ToDouble() + 0.3) << "past the frame's face";
    EXPECT_NEAR(bent[2].X.ToDouble(), bent[1].X.ToDouble(), 1e-3);
    EXPECT_GT(bent[2].Y, bent[1].Y);
    EXPECT_NE(crateBeam->lastObj.Get(), &mirror->GetGameObject()) << "it ends on the ceiling";

    // Down through the river's sensor onto the ground of its bed, a cell below the floor's top.
    auto* riverBeam = Piece<Model::LightBeamer>(13);
    ASSERT_NE(riverBeam, nullptr);
    ASSERT_EQ(riverBeam->listOfIntersect.size(), 2u);
    const double floorTop = level.bottomLeftOfLevel.Y.ToDouble() + 2 * level.heightBox.ToDouble();
    EXPECT_NEAR(riverBeam->listOfIntersect[1].Y.ToDouble(), floorTop - level.heightBox.ToDouble(), 0.05);
}

TEST(LightBeamScenario, RotatingMirrorsTravelAQuarterTurnIn25TicksWhileTheirSwitchIsOn)
{
    const int start = Handover(3);
    ASSERT_GT(start, 0);
    // Fire walks onto the plate and stays there.
    const std::string script = Steps(R"({"ticks": 14, "keys": "R"}, {"ticks": 200, "keys": ""})");
    const double quarter = FixedNumber::HalfPi.ToDouble();

    Play(3, start + 10);
    auto* right = Piece<Model::RotMirror>(20);
    auto* left = Piece<Model::RotMirror>(21);
    ASSERT_TRUE(right && left);
    // A Right mirror at 0 rests a quarter turn up; a Left one at 200 degrees rests at -160.
    EXPECT_EQ(right->lowerLimit, FixedNumber::Zero);
    EXPECT_EQ(right->upperLimit, FixedNumber::FromInt(90) * FixedNumber::Deg2Rad);
    EXPECT_NEAR(Angle(*right), quarter, 1e-4);
    EXPECT_NEAR(Angle(*left), -160.0 * FixedNumber::Pi.ToDouble() / 180, 1e-4) << "it did not sweep round";
    EXPECT_NEAR((left->upperLimit - left->lowerLimit).ToDouble(), quarter, 1e-6);
    EXPECT_TRUE(right->offState->ActiveSelf());
    EXPECT_FALSE(right->onState->ActiveSelf());

    // The first tick the plate is on, the mirrors start down; 25 ticks take them to the lower limit.
    int firstOn = -1;
    for (int t = start; t < start + 40 && firstOn < 0; ++t) {
        Play(3, t, script);
        if (Switch(1).isOn)
            firstOn = t;
    }
    ASSERT_GT(firstOn, 0);
    Play(3, firstOn, script);
    EXPECT_NEAR(Angle(*Piece<Model::RotMirror>(20)), quarter - Model::RotMirror::SPEED.ToDouble(), 1e-4);
    Play(3, firstOn + 23, script);
    EXPECT_GT(Piece<Model::RotMirror>(20)->physicsBody->body->Angle(), FixedNumber::Zero);
    Play(3, firstOn + 24, script);
    right = Piece<Model::RotMirror>(20);
    left = Piece<Model::RotMirror>(21);
    EXPECT_EQ(right->physicsBody->body->Angle(), FixedNumber::Zero);
    EXPECT_EQ(left->physicsBody->body->Angle(), left->lowerLimit);
    EXPECT_TRUE(right->onState->ActiveSelf());
    EXPECT_FALSE(right->offState->ActiveSelf());

    // Off the plate again: back up.
    Play(3, firstOn + 60,
         Steps(R"({"ticks": 14, "keys": "R"}, {"ticks": 20, "keys": ""}, {"ticks": 30, "keys": "L"})"));
    EXPECT_FALSE(Switch(1).isOn);
    EXPECT_NEAR(Angle(*Piece<Model::RotMirror>(20)), quarter, 1e-4);
}

TEST(LightBeamScenario, SliderEndsTurnTheMirrorAQuarterTurnApartAndASliderWithoutMirrorOnlySlides)
{
    const int start = Handover(4);
    ASSERT_GT(start, 0);
    Play(4, start + 5);
    auto* slider = Piece<Model::MirrorSlider>(30);
    ASSERT_NE(slider, nullptr);
    ASSERT_NE(slider->mirrorJoint.Get(), nullptr);
    ASSERT_EQ(slider->bodyB.Get(), Switch(5).physicsBody);
    const FixedNumber radB = slider->radB;
    const FixedNumber shift = FixedNumber::FromFloat(slider->shift);
    const double eighth = FixedNumber::Pi.ToDouble() / 4;
    auto travel = [](const Model::MirrorSlider& s) { return s.sliderJoint->joint->JointTranslation().ToDouble(); };

    struct End {
        const char* what;
        std::string script;
        double travel, angle;
    };
    const End ends[] = {
        {"fire pushes it to the right end", Steps(R"({"ticks": 90, "keys": "R"})"), slider->length / 2.0,
         (radB + shift).ToDouble() - eighth},
        {"water pushes it to the left end", Steps(R"({"ticks": 120, "keys": "L", "control": "water"})"),
         -slider->length / 2.0, (radB + shift).ToDouble() + eighth},
    };
    for (const End& end : ends) {
        Play(4, start + 130, end.script);
        slider = Piece<Model::MirrorSlider>(30);
        // Held against its limit by the push; the mirror follows the travel exactly.
        EXPECT_NEAR(travel(*slider), end.travel, 1e-2) << end.what;
        EXPECT_NEAR(Angle(Switch(5)), end.angle, 1e-2) << end.what;
        const FixedNumber T = slider->sliderJoint->joint->JointTranslation();
        const FixedNumber h = -FixedNumber::Pi * FixedNumber::FromFloat(0.5f);
        EXPECT_EQ(Switch(5).physicsBody->body->Angle(), (T / FixedNumber::FromFloat(slider->length)) * h + shift + radB)
            << end.what;
    }
    // The second slider names no mirror: it keeps still and nothing fails.
    auto* alone = Piece<Model::MirrorSlider>(31);
    ASSERT_NE(alone, nullptr);
    EXPECT_EQ(alone->buttonRef, nullptr);
    EXPECT_EQ(alone->mirrorJoint.Get(), nullptr);
}

TEST(LightBeamScenario, TheSimulationDoesNotDependOnTheWindow)
{
    // Two devices of one match with different windows: the same beam path and world checksum.
    const int start = Handover(5);
    const std::string script = Steps(R"({"ticks": 20, "keys": "R"}, {"ticks": 40, "keys": ""})");
    struct Device {
        int width, height;
        float cameraWidth;
        std::string checksum;
        std::vector<Physics::PhysicsVector2> path;
    };
    Device devices[] = {{1280, 720, 0.0f, "", {}}, {720, 1600, 0.0f, "", {}}};
    for (Device& device : devices) {
        Engine::Application::SetScreenSize(device.width, device.height);
        device.checksum = Play(5, start + 60, script).checksum;
        device.cameraWidth = LevelBase::Instance()->orgCameraWidth;
        device.path = Piece<Model::LightBeamer>(21)->listOfIntersect;
    }
    Engine::Application::SetScreenSize(1280, 720);
    EXPECT_NE(devices[0].cameraWidth, devices[1].cameraWidth) << "the windows show different widths";
    EXPECT_EQ(devices[0].checksum, devices[1].checksum);
    EXPECT_EQ(devices[0].path, devices[1].path);
    EXPECT_GE(devices[0].path.size(), 3u);
}

TEST(LightBeamScenario, LevelIsSolvedByTurningTheMirrorIntoTheBeam)
{
    const std::string script = std::string(BRENSO_TEST_DIR) + "/light-fixtures/solve-5.json";
    std::ifstream file(script);
    std::stringstream text;
    text << file.rdbuf();
    // Fire pushes the lever over; the turned mirror and the fixed one bend the beam onto the
    // receiver, which lifts the wall; both run under it to their doors.
    const LevelRunResult result = Play(5, 3000, text.str());
    EXPECT_EQ(result.outcome, "win") << result.Json();
    EXPECT_TRUE(Switch(3).isOn);
    EXPECT_EQ(Piece<Model::LightBeamer>(21)->listOfIntersect.size(), 4u);

    // Nobody touches the lever: the beam goes down to the floor and the wall stays shut.
    Play(5, 700, Steps(R"({"ticks": 200, "keys": "L"}, {"ticks": 200, "keys": "RJ", "control": "water"})"));
    EXPECT_FALSE(Switch(3).isOn);
    EXPECT_EQ(Piece<Model::LightBeamer>(21)->listOfIntersect.size(), 3u);
}
