// Headless matches on fixture levels with switches and the platforms they drive: a character on a
// pressure plate or against a lever switches it, the linked platform travels to its end and back,
// and the pieces' collision filters keep them clear of the level ground.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "tests/support/CountingAudioDevice.h"
#include "game/level/LevelBase.h"
#include "game/runner/LevelRunner.h"
#include "game/model/AutoPlatform.h"
#include "game/model/Lever.h"
#include "game/model/LightPusher.h"
#include "game/model/MirrorInfinite.h"
#include "game/model/CollisionCategories.h"
#include "game/model/Platform.h"
#include "game/model/Pusher.h"
#include "game/model/physics/PhysicsBodyComponent.h"
#include "game/services/SoundPool.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/engine/Application.h"
#include "game/model/physics/PhysicsPrismaticJointComponent.h"
#include "game/model/physics/PhysicsRevoluteJointComponent.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/physics/Fixture.h"

using namespace Brenso;
using namespace Brenso::Game;
using namespace Brenso::Game::Level;
using namespace Brenso::Game::Runner;

namespace {

LevelRunResult Play(int level, int maxTicks, const std::string& script, bool fileIsSound = true)
{
    const std::string scriptPath = std::string(std::getenv("XDG_DATA_HOME")) + "/switch-script.json";
    std::ofstream(scriptPath) << script;
    LevelRunOptions options;
    options.level = level;
    options.maxTicks = maxTicks;
    options.inputs = scriptPath;
    options.assetRoots.push_back(std::string(BRENSO_TEST_DIR) + "/fixtures");
    options.assetRoots.push_back(std::string(BRENSO_SOURCE_DIR) + "/assets");
    std::ostringstream out, errors;
    LevelRunResult result;
    // A broken level file ends the run with the placer's error.
    EXPECT_EQ(LevelRunner::Run(options, out, errors, &result), fileIsSound ? 0 : 2) << errors.str();
    if (fileIsSound) {
        EXPECT_TRUE(LevelBase::Instance()->startError.empty()) << LevelBase::Instance()->startError;
    }
    return result;
}

Model::Platform* OnlyPlatform()
{
    Model::Platform* found = nullptr;
    for (Model::BaseObject* piece : LevelBase::Instance()->listOfObj)
        if (auto* platform = dynamic_cast<Model::Platform*>(piece))
            found = platform;
    return found;
}

// The platform's travel along its slider from where it was placed.
double Travel(const Model::Platform& platform)
{
    const Model::PhysicsPrismaticJointComponent* slider = platform.joint.Get();
    return slider && slider->joint ? slider->joint->JointTranslation().ToDouble() : -99.0;
}

void ExpectFilter(const Model::BaseObject& piece, uint32_t mask)
{
    ASSERT_NE(piece.physicsBody, nullptr);
    ASSERT_NE(piece.physicsBody->body, nullptr);
    ASSERT_FALSE(piece.physicsBody->body->Fixtures().empty());
    for (const Physics::Fixture* fixture : piece.physicsBody->body->Fixtures()) {
        EXPECT_EQ(fixture->CategoryBits(), LevelBase::BUTTON);
        EXPECT_EQ(fixture->MaskBits(), mask);
    }
}

// The tick at which the level is handed to the players; script ticks count from it.
int Handover(int level)
{
    Play(level, 80, R"({"steps": []})");
    return LevelBase::Instance()->placedTick;
}

} // namespace

// Script steps: {"ticks": n, "keys": k} (and "control" to switch character in single play).
std::string Steps(const std::string& steps) { return R"({"steps": [)" + steps + "]}"; }

TEST(SwitchPlatformScenario, PressurePlateRaisesItsPlatformWhileStoodOnAndLowersItAfter)
{
    // Fire walks onto the plate and stops; later walks on to the right wall.
    const int start = Handover(10);
    ASSERT_GT(start, 0);
    const std::string script =
        Steps(R"({"ticks": 14, "keys": "R"}, {"ticks": 80, "keys": ""}, {"ticks": 30, "keys": "R"})");
    Play(10, start + 14 + 8, script);
    Model::Platform* platform = OnlyPlatform();
    ASSERT_NE(platform, nullptr);
    ASSERT_EQ(LevelBase::Instance()->buttons.size(), 1u);
    EXPECT_TRUE(LevelBase::Instance()->buttons[0]->isOn);
    EXPECT_LT(Travel(*platform), 0.5) << "still on its way up";

    Play(10, start + 14 + 70, script);
    EXPECT_TRUE(LevelBase::Instance()->buttons[0]->isOn);
    EXPECT_NEAR(Travel(*OnlyPlatform()), 1.4, 1e-3) << "held at its upper end";
    EXPECT_TRUE(OnlyPlatform()->onState->ActiveSelf());
    EXPECT_FALSE(OnlyPlatform()->offState->ActiveSelf());

    Play(10, start + 14 + 80 + 30 + 80, script);
    EXPECT_FALSE(LevelBase::Instance()->buttons[0]->isOn);
    EXPECT_NEAR(Travel(*OnlyPlatform()), 0.0, 1e-3) << "back at its lower end";
    EXPECT_FALSE(OnlyPlatform()->onState->ActiveSelf());
    EXPECT_TRUE(OnlyPlatform()->offState->ActiveSelf());
}

TEST(SwitchPlatformScenario, LeverStaysWhereItWasPushedUntilPushedBack)
{
    // Fire pushes the handle over from the left and walks back; water pushes it back from the right.
    const int start = Handover(11);
    ASSERT_GT(start, 0);
    const std::string script = Steps(
        R"({"ticks": 16, "keys": "R"}, {"ticks": 20, "keys": "L"}, {"ticks": 60, "keys": ""}, {"ticks": 30, "keys": "L", "control": "water"}, {"ticks": 80, "keys": ""})");
    Play(11, start + 16 + 20 + 60, script);
    ASSERT_EQ(LevelBase::Instance()->buttons.size(), 1u);
    auto* lever = dynamic_cast<Model::Lever*>(LevelBase::Instance()->buttons[0]);
    ASSERT_NE(lever, nullptr);
    EXPECT_TRUE(lever->isOn) << "held on after fire has gone";
    EXPECT_TRUE(lever->OnRef->ActiveSelf());
    EXPECT_FALSE(lever->OffRef->ActiveSelf());
    EXPECT_NEAR(Travel(*OnlyPlatform()), 1.4, 1e-3) << "a right-going platform at its far end";

    Play(11, start + 16 + 20 + 60 + 30 + 80, script);
    lever = dynamic_cast<Model::Lever*>(LevelBase::Instance()->buttons[0]);
    EXPECT_FALSE(lever->isOn);
    EXPECT_FALSE(lever->OnRef->ActiveSelf());
    EXPECT_NEAR(Travel(*OnlyPlatform()), 0.0, 1e-3);
}

TEST(SwitchPlatformScenario, SwitchesAndPlatformsAreButtonBodiesThatMissTheGround)
{
    Play(10, 60, Steps(""));
    ASSERT_EQ(LevelBase::Instance()->buttons.size(), 1u);
    ExpectFilter(*LevelBase::Instance()->buttons[0], Model::CollisionCategories::SwitchMask);
    ASSERT_NE(OnlyPlatform(), nullptr);
    ExpectFilter(*OnlyPlatform(), Model::CollisionCategories::PlatformMask);
    // Switch bodies meet everything but the ground; platform bodies miss switches as well.
    EXPECT_EQ(Model::CollisionCategories::SwitchMask & LevelBase::PLATFORM, 0u);
    EXPECT_NE(Model::CollisionCategories::SwitchMask & LevelBase::BUTTON, 0u);
    EXPECT_EQ(Model::CollisionCategories::PlatformMask & (LevelBase::PLATFORM | LevelBase::BUTTON), 0u);

    Play(11, 60, Steps(""));
    ASSERT_EQ(LevelBase::Instance()->buttons.size(), 1u);
    ExpectFilter(*LevelBase::Instance()->buttons[0], Model::CollisionCategories::SwitchMask);
}

namespace {

// A point of the level in cell units: x to the right of the level's left edge, y up from the
// bottom edge of the given row (counted from the top).
struct CellPoint {
    double x, y;
};
CellPoint InCells(const LevelBase& level, const Physics::PhysicsVector2& p, int row)
{
    const int fromBottom = level.groundData.row - 1 - row;
    return {(p.X - level.bottomLeftOfLevel.X).ToDouble() / level.widthBox.ToDouble(),
            (p.Y - level.bottomLeftOfLevel.Y).ToDouble() / level.heightBox.ToDouble() - fromBottom};
}

} // namespace

TEST(SwitchPlatformScenario, SwitchesArePlacedInFileOrderAndPlatformsLinkToTheFirstOfAnId)
{
    Play(12, 60, Steps(""));
    const LevelBase& level = *LevelBase::Instance();
    ASSERT_TRUE(level.isPlaced);
    // "Lever" with a capital is no type: skipped, the rest placed in order.
    ASSERT_EQ(level.buttons.size(), 4u);
    auto* plate = dynamic_cast<Model::Pusher*>(level.buttons[0]);
    auto* lever = dynamic_cast<Model::Lever*>(level.buttons[1]);
    auto* receiver = dynamic_cast<Model::LightPusher*>(level.buttons[2]);
    auto* mirror = dynamic_cast<Model::MirrorInfinite*>(level.buttons[3]);
    ASSERT_TRUE(plate && lever && receiver && mirror);
    EXPECT_EQ(lever->initDirection, Model::Direction::Left) << "an empty word rests left";
    EXPECT_EQ(receiver->direction, Model::Direction::Bottom);
    EXPECT_EQ(receiver->color, Model::TypeColor::Blue);
    EXPECT_EQ(receiver->idObject, 8);
    EXPECT_EQ(mirror->direction, Model::Direction::Bottom);
    EXPECT_EQ(mirror->color, Model::TypeColor::Yellow);
    EXPECT_TRUE(mirror->isMirror);
    // "bottom" turns the fixed mirror -45 degrees; it is held there.
    EXPECT_NEAR(mirror->physicsBody->body->Angle().ToDouble(), -FixedNumber::Pi.ToDouble() / 4, 1e-4);
    ExpectFilter(*mirror, Model::CollisionCategories::PlatformMask);

    struct Expected {
        const char* what;
        const Model::BaseObject* piece;
        int row;
        double x, y;
    };
    const Model::Platform* first = nullptr;
    const Model::Platform* second = nullptr;
    for (Model::BaseObject* piece : level.listOfObj)
        if (auto* platform = dynamic_cast<Model::Platform*>(piece))
            (first ? second : first) = platform;
    ASSERT_TRUE(first && second);
    const Expected places[] = {
        {"plate on the cell's left edge, 0.2 cell up", plate, 6, 3.0, 0.2},
        {"lever half a cell in, at mid height", lever, 6, 6.5, 0.5},
        {"receiver one cell below the lower-left corner", receiver, 2, 4.0, -1.0},
        {"fixed mirror one cell above it", mirror, 2, 6.0, 1.0},
        {"size 3 platform at the cell's centre, offset x not applied", first, 3, 2.5, 0.5},
        {"size 2 platform 0.7 cell in", second, 2, 2.7, 0.5},
    };
    for (const Expected& e : places) {
        ASSERT_NE(e.piece->physicsBody, nullptr) << e.what;
        // The handle's pivot, the plate's and the platforms' centres are their body positions;
        // they were placed before anything moved them, so compare the pose they were given.
        const Engine::Vector3 p = e.piece->initPosition;
        const CellPoint cell = InCells(level, {FixedNumber::FromFloat(p.x), FixedNumber::FromFloat(p.y)}, e.row);
        EXPECT_NEAR(cell.x, e.x, 1e-5) << e.what;
        EXPECT_NEAR(cell.y, e.y, 1e-5) << e.what;
    }

    EXPECT_EQ(first->refButton1, plate) << "id 3 names the plate first";
    EXPECT_EQ(first->refButton2, nullptr);
    EXPECT_EQ(first->direction, Model::Direction::Left);
    EXPECT_FLOAT_EQ(first->lowerLimit, 1.5f);
    EXPECT_FLOAT_EQ(first->upperLimit, 0.0f);
    EXPECT_EQ(first->speed, 3);
    EXPECT_EQ(first->idObject, 20);
    for (const Physics::Fixture* fixture : first->physicsBody->body->Fixtures())
        EXPECT_EQ(fixture->Friction(), FixedNumber::FromFloat(0.9f));

    // An unknown direction word: no id, no limits, no set-up, but its links are still made.
    EXPECT_EQ(second->refButton1, nullptr) << "id 99 names no switch";
    EXPECT_EQ(second->refButton2, plate);
    EXPECT_EQ(second->idObject, 0);
    EXPECT_FALSE(second->joint->enableMotor);
}

TEST(SwitchPlatformScenario, SwitchWithAColourOutsideOneToSixStopsThePlacement)
{
    Play(13, 60, Steps(""), false);
    const LevelBase& level = *LevelBase::Instance();
    EXPECT_FALSE(level.startError.empty());
    EXPECT_FALSE(level.isPlaced) << "the hand-over does not run after a broken file";
    ASSERT_EQ(level.buttons.size(), 1u) << "the plate before it stays, nothing after it is placed";
    EXPECT_EQ(level.buttons[0]->idObject, 1);
    for (const auto& object : Engine::World::Get().Objects())
        EXPECT_TRUE(object->IsDestroying() || object->GetComponentInChildren<Model::Lever>() == nullptr);
}

TEST(SwitchPlatformScenario, SelfDrivenPlatformShuttlesBetweenItsLimits)
{
    const int start = Handover(12);
    ASSERT_GT(start, 0);
    double lowest = 1e9, highest = -1e9;
    bool wentDown = false;
    for (int t = start; t <= start + 240; t += 8) {
        Play(12, t, Steps(""));
        const Model::AutoPlatform* platform = nullptr;
        for (Model::BaseObject* piece : LevelBase::Instance()->listOfObj)
            if (auto* found = dynamic_cast<Model::AutoPlatform*>(piece))
                platform = found;
        ASSERT_NE(platform, nullptr);
        const Physics::Body& body = *platform->physicsBody->body;
        // Placed on its cell's bottom edge: the limits are that height plus the offsets 0 and 1.
        const double base = InCells(*LevelBase::Instance(), {FixedNumber::Zero, platform->limit1}, 4).y;
        ASSERT_NEAR(base, 0.0, 1e-6);
        ASSERT_NEAR((platform->limit2 - platform->limit1).ToDouble(), 1.0, 1e-6);
        EXPECT_NEAR(body.Angle().ToDouble(), FixedNumber::HalfPi.ToDouble(), 1e-6) << "always turned a quarter";
        ExpectFilter(*platform, Model::CollisionCategories::PlatformMask);
        const double y = body.Position().Y.ToDouble();
        lowest = std::min(lowest, y - platform->limit1.ToDouble());
        highest = std::max(highest, y - platform->limit1.ToDouble());
        wentDown = wentDown || platform->Way == -1;
    }
    // One step at the slow end speed may carry it a little past a limit before it turns.
    EXPECT_GT(lowest, -0.02);
    EXPECT_LT(lowest, 0.1) << "it came back down to its lower limit";
    EXPECT_GT(highest, 0.9) << "it reached its upper limit";
    EXPECT_LT(highest, 1.02);
    EXPECT_TRUE(wentDown);
}

TEST(SwitchPlatformScenario, PlatformWithTwoPlatesStaysUpWhileEitherIsPressed)
{
    const int start = Handover(14);
    ASSERT_GT(start, 0);
    // Fire onto plate 1; water onto plate 2; fire off; water off.
    const std::string script = Steps(R"({"ticks": 9, "keys": "R"}, {"ticks": 40, "keys": ""},)"
                                     R"({"ticks": 6, "keys": "L", "control": "water"}, {"ticks": 30, "keys": ""},)"
                                     R"({"ticks": 12, "keys": "L", "control": "fire"}, {"ticks": 60, "keys": ""},)"
                                     R"({"ticks": 12, "keys": "R", "control": "water"}, {"ticks": 60, "keys": ""})");
    struct Moment {
        const char* what;
        int tick;
        bool first, second;
        double travel;
    };
    const Moment moments[] = {
        {"fire on the first plate", 9 + 40, true, false, 1.4},
        {"both pressed", 9 + 40 + 6 + 30, true, true, 1.4},
        {"water alone keeps it up", 9 + 40 + 6 + 30 + 12 + 60, false, true, 1.4},
        {"both off: back down", 9 + 40 + 6 + 30 + 12 + 60 + 12 + 60, false, false, 0.0},
    };
    for (const Moment& m : moments) {
        Play(14, start + m.tick, script);
        const LevelBase& level = *LevelBase::Instance();
        ASSERT_EQ(level.buttons.size(), 2u);
        EXPECT_EQ(level.buttons[0]->isOn, m.first) << m.what;
        EXPECT_EQ(level.buttons[1]->isOn, m.second) << m.what;
        ASSERT_NE(OnlyPlatform(), nullptr);
        EXPECT_EQ(OnlyPlatform()->isOn(), m.first || m.second) << m.what;
        EXPECT_NEAR(Travel(*OnlyPlatform()), m.travel, 1e-3) << m.what;
    }
}

TEST(SwitchPlatformScenario, ACharacterUnderADescendingPlatformIsNeverPinned)
{
    // Fixture 16: fire starts on the plate, so the platform comes down at once onto water, who
    // stands under it; water then walks out to the left.
    const int start = Handover(16);
    ASSERT_GT(start, 0);
    const int settled = 60, walked = settled + 75;
    const std::string script =
        Steps(R"({"ticks": 60, "keys": "", "control": "water"},)"
              R"({"ticks": 75, "keys": "L"}, {"ticks": 6, "keys": "J"}, {"ticks": 60, "keys": ""})");
    const auto water = [] { return LevelBase::Instance()->refPlayerList[1]->GetTransform().Position(); };

    Play(16, start + settled, script);
    ASSERT_NE(OnlyPlatform(), nullptr);
    EXPECT_TRUE(LevelBase::Instance()->buttons[0]->isOn);
    EXPECT_GT(Travel(*OnlyPlatform()), -1.4 + 0.2) << "the platform stopped on water";
    const Engine::Vector3 under = water();

    Play(16, start + walked, script);
    const Engine::Vector3 out = water();
    EXPECT_LT(out.x, under.x - 1.5f) << "water walks out from under the platform";
}

using CountingDevice = Testing::CountingAudioDevice;

TEST(SwitchPlatformScenario, PlatformSoundsOncePerChangeOfItsSwitch)
{
    if (!Engine::Application::IsInitialized()) {
        Engine::ApplicationOptions app;
        app.headless = true;
        app.assetRoots = {std::string(BRENSO_TEST_DIR) + "/fixtures", std::string(BRENSO_SOURCE_DIR) + "/assets"};
        Engine::Application::Init(app);
    }
    std::map<std::string, int> started;
    auto player = std::make_unique<Audio::SoundPlayer>(std::make_unique<CountingDevice>(started));
    // A kept pool whose clips carry their field names; the level scene's own pool gives way to it.
    auto* pool = Engine::GameObject::Create("Sounds")->AddComponent<Manager::SoundPool>();
    for (const auto& [name, member] : Manager::SoundPool::ClipFields())
        pool->*member = Audio::AudioClip::FromPcm(name, {}, std::vector<uint8_t>(64, 0));
    const int start = Handover(10);
    ASSERT_GT(start, 0);

    // On the plate for 80 ticks, then off it for good: one start going up, one going down.
    Play(10, start + 14 + 80 + 30 + 80,
         Steps(R"({"ticks": 14, "keys": "R"}, {"ticks": 80, "keys": ""}, {"ticks": 30, "keys": "R"})"));
    EXPECT_EQ(started["platform"], 2);
    // Nobody on the plate: the platform rests where its set-up motor took it, silently.
    started.clear();
    Play(10, start + 100, Steps(""));
    EXPECT_EQ(started["platform"], 0);

    if (Engine::GameObject* kept = Engine::GameObject::Find("Sounds"))
        Engine::Destroy(kept);
}

TEST(SwitchPlatformScenario, DestroyingALeverTakesItsBaseAlong)
{
    // The level's piece restart destroys the switches it listed: the lever's handle object.
    Play(11, 60, Steps(""));
    ASSERT_EQ(LevelBase::Instance()->buttons.size(), 1u);
    Engine::GameObject& handle = LevelBase::Instance()->buttons[0]->GetGameObject();
    Engine::Transform* base = handle.GetTransform().Parent();
    ASSERT_NE(base, nullptr);
    Engine::GameObject& baseObject = base->GetGameObject();
    EXPECT_EQ(baseObject.Name().rfind("Lever_04_New", 0), 0u) << baseObject.Name();
    Engine::DestroyImmediate(&handle);
    EXPECT_TRUE(baseObject.IsDestroying());
}

TEST(SwitchPlatformScenario, SwitchedTurningPlatformsGoToTheLimitOfTheSwitchStateAndBack)
{
    const int start = Handover(15);
    ASSERT_GT(start, 0);
    const std::string script =
        Steps(R"({"ticks": 14, "keys": "R"}, {"ticks": 80, "keys": ""}, {"ticks": 30, "keys": "R"})");
    // Degrees turned from the placed pose by the platform of the given id.
    auto turned = [](int id) {
        for (Model::BaseObject* piece : LevelBase::Instance()->listOfObj)
            if (auto* platform = dynamic_cast<Model::AutoPlatform*>(piece); platform && platform->idObject == id)
                return (platform->physicsBody->body->Angle() * FixedNumber::Rad2Deg).ToDouble() - 90.0;
        return -999.0;
    };
    // Platform 6 has Way 1 (on: far limit), platform 7 Way -1 (off: far limit).
    struct Moment {
        const char* what;
        bool pressing;
        int tick;
        double wayOne, wayMinusOne;
    };
    const Moment moments[] = {
        {"switch never on", false, 75, 0.0, 90.0},
        {"switch on", true, 14 + 75, 90.0, 0.0},
        {"switch off again", true, 14 + 80 + 30 + 90, 0.0, 90.0},
    };
    for (const Moment& m : moments) {
        Play(15, start + m.tick, m.pressing ? script : Steps(""));
        // One step at the slow end speed may carry one a little past its limit.
        EXPECT_NEAR(turned(6), m.wayOne, 1.0) << m.what;
        EXPECT_NEAR(turned(7), m.wayMinusOne, 1.0) << m.what;
    }
}
