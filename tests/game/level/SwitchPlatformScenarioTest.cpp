// Headless matches on fixture levels with switches and the platforms they drive: a character on a
// pressure plate or against a lever switches it, the linked platform travels to its end and back,
// and the pieces' collision filters keep them clear of the level ground.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "game/level/LevelBase.h"
#include "game/level/LevelRunner.h"
#include "game/model/Lever.h"
#include "game/model/PieceFilter.h"
#include "game/model/Platform.h"
#include "game/model/Pusher.h"
#include "game/model/physics/PhysicsBodyComponent.h"
#include "game/model/physics/PhysicsPrismaticJointComponent.h"
#include "game/model/physics/PhysicsRevoluteJointComponent.h"
#include "platform/physics/Fixture.h"

using namespace Brenso;
using namespace Brenso::Game;
using namespace Brenso::Game::Level;

namespace {

LevelRunResult Play(int level, int maxTicks, const std::string& script)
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
    EXPECT_EQ(LevelRunner::Run(options, out, errors, &result), 0) << errors.str();
    EXPECT_TRUE(LevelBase::Instance()->startError.empty()) << LevelBase::Instance()->startError;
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
    const std::string script = Steps(R"({"ticks": 14, "keys": "R"}, {"ticks": 80, "keys": ""}, {"ticks": 30, "keys": "R"})");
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
    const std::string script =
        Steps(R"({"ticks": 16, "keys": "R"}, {"ticks": 20, "keys": "L"}, {"ticks": 60, "keys": ""}, {"ticks": 30, "keys": "L", "control": "water"}, {"ticks": 80, "keys": ""})");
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
    ExpectFilter(*LevelBase::Instance()->buttons[0], Model::PieceFilter::SwitchMask);
    ASSERT_NE(OnlyPlatform(), nullptr);
    ExpectFilter(*OnlyPlatform(), Model::PieceFilter::PlatformMask);
    // Switch bodies meet everything but the ground; platform bodies miss switches as well.
    EXPECT_EQ(Model::PieceFilter::SwitchMask & LevelBase::PLATFORM, 0u);
    EXPECT_NE(Model::PieceFilter::SwitchMask & LevelBase::BUTTON, 0u);
    EXPECT_EQ(Model::PieceFilter::PlatformMask & (LevelBase::PLATFORM | LevelBase::BUTTON), 0u);

    Play(11, 60, Steps(""));
    ASSERT_EQ(LevelBase::Instance()->buttons.size(), 1u);
    ExpectFilter(*LevelBase::Instance()->buttons[0], Model::PieceFilter::SwitchMask);
}
