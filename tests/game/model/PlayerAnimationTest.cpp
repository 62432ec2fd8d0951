// What the character's armature shows for the ground test and the keys of a tick, and its death
// and door animations, on the shipped fire character's art.
#include <gtest/gtest.h>

#include <cmath>

#include "game/model/PlayerAnimation.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/skeletal/SkeletalFactory.h"

using namespace Brenso;
using Brenso::Game::Model::PlayerAnimation;

namespace {

// Drives PlayerAnimation's functions against a real armature built from the asset folder, and
// reads the result back from the armature: the last animation and its state, the time scale, the
// facing and the head bone's offset. Each test gets a newly built view, and the steps within a
// test build on each other, because whether an animation starts again depends on the one already
// playing. Time moves only through AdvanceTime, so the points at which an animation ends can be
// checked exactly.
class PlayerAnimationTest : public ::testing::Test {
protected:
    Skeletal::ArmatureComponent* view = nullptr;

    void SetUp() override
    {
        Engine::Resources::SetRoots({std::string(BRENSO_SOURCE_DIR) + "/assets"});
        ASSERT_TRUE(Skeletal::SkeletalFactory::LoadData("armatures/Emberkid", 0.01f, 1.0f));
        view = Skeletal::SkeletalFactory::BuildArmatureComponent("Fire", "Emberkid",
                                                                 Engine::GameObject::Create("Emberkid"));
        // A fatal failure in SetUp makes the framework skip the test body, so the tests can use
        // the view without checking it.
        ASSERT_NE(view, nullptr);
    }

    Skeletal::Armature& Armature() { return view->GetArmature(); }
    // The offset is an angle in radians, added to what the animation itself gives the bone.
    float Head() { return Armature().GetBone(PlayerAnimation::HEAD)->OffsetRotation(); }
};

constexpr Engine::Vector2 Flat{0.0f, 1.0f};
// A slope rising to the right at about 36.87 degrees.
constexpr Engine::Vector2 Slope{-0.6f, 0.8f};

TEST_F(PlayerAnimationTest, TickChoosesAnimationFacingAndHead)
{
    // The slope's angle taken from its normal: atan2(0.6, 0.8) is about 0.6435 radians. The head
    // turns by this amount, with the sign depending on the facing.
    const float slope = std::atan2(0.6f, 0.8f);
    struct Case {
        const char* what;
        bool grounded, right, left;
        Engine::Vector2 normal;
        const char* animation;
        bool flipped;
        float head;
    } cases[] = {
        {"running right on flat ground", true, true, false, Flat, "Chay", true, 0.0f},
        {"running left on flat ground", true, false, true, Flat, "Chay", false, 0.0f},
        {"both keys: right wins", true, true, true, Flat, "Chay", true, 0.0f},
        {"running right up the slope: the head tips back", true, true, false, Slope, "Chay", true, slope},
        {"running left down the slope", true, false, true, Slope, "Chay", false, -slope},
        {"standing", true, false, false, Slope, "DungYen", false, 0.0f},
        {"in the air pressing right", false, true, false, Flat, "Nhay", true, 0.0f},
        {"in the air pressing left", false, false, true, Flat, "Nhay", false, 0.0f},
    };
    // All cases run on the same view, so they also show that old values are cleared: "standing"
    // follows a run that left the head at -slope and must bring it back to 0.
    for (const Case& c : cases) {
        // Starts from the opposite facing, so a step that forgot to set it would fail.
        view->SetFlipX(!c.flipped);
        PlayerAnimation::Step(*view, c.grounded, c.right, c.left, c.normal);
        EXPECT_EQ(Armature().LastAnimationName(), c.animation) << c.what;
        // Without a key the facing is not checked here; the next test covers that in the air.
        if (c.right || c.left) {
            EXPECT_EQ(view->FlipX(), c.flipped) << c.what;
        }
        EXPECT_NEAR(Head(), c.head, 1e-4f) << c.what;
        // A changed offset shows only once the bone is recalculated, so the step has to mark it
        // for update.
        EXPECT_TRUE(Armature().GetBone(PlayerAnimation::HEAD)->NeedsUpdate()) << c.what;
    }
}

TEST_F(PlayerAnimationTest, InTheAirWithoutKeysKeepsTheFacing)
{
    // Both facings are tried, since a step that set a fixed one would pass with one of them.
    for (bool flipped : {false, true}) {
        view->SetFlipX(flipped);
        PlayerAnimation::Step(*view, false, false, false, {});
        EXPECT_EQ(view->FlipX(), flipped);
    }
}

TEST_F(PlayerAnimationTest, RunningAndJumpingStartOnceStandingRestartsOnlyWhenEnded)
{
    PlayerAnimation::Step(*view, true, true, false, Flat);
    const auto run = Armature().LastAnimationState();
    PlayerAnimation::Step(*view, true, true, false, Flat);
    // Comparing the state object, not the name, is what detects a restart: playing the same
    // animation again would give a new state under the same name.
    EXPECT_EQ(Armature().LastAnimationState(), run) << "a running character keeps its run";
    EXPECT_FLOAT_EQ(Armature().TimeScale(), 1.0f);

    PlayerAnimation::Step(*view, true, false, false, Flat);
    const auto stand = Armature().LastAnimationState();
    EXPECT_FLOAT_EQ(Armature().TimeScale(), 0.75f);
    view->AdvanceTime(0.5f);
    PlayerAnimation::Step(*view, true, false, false, Flat);
    EXPECT_EQ(Armature().LastAnimationState(), stand) << "standing still plays on";
    // 1.6 s at three quarters speed: over after 2.2 s.
    view->AdvanceTime(2.0f);
    // The two advances make 2.5 s, which at 0.75 is 1.875 s of animation, past its 1.6 s. Without
    // this check the next step could keep the old state for the wrong reason.
    ASSERT_TRUE(stand->IsCompleted());
    PlayerAnimation::Step(*view, true, false, false, Flat);
    EXPECT_NE(Armature().LastAnimationState(), stand) << "an ended stand starts again";
    EXPECT_EQ(Armature().LastAnimationName(), "DungYen");

    PlayerAnimation::Step(*view, false, false, false, Flat);
    const auto jump = Armature().LastAnimationState();
    PlayerAnimation::Step(*view, false, false, false, Flat);
    EXPECT_EQ(Armature().LastAnimationState(), jump) << "one jump animation per flight";
}

TEST_F(PlayerAnimationTest, DeathCompletesAfterItsAnimationAndTheDoorSlowsToHalf)
{
    PlayerAnimation::Step(*view, true, true, false, Flat);
    PlayerAnimation::Die(*view);
    EXPECT_EQ(Armature().LastAnimationName(), "Chet");
    EXPECT_FALSE(PlayerAnimation::DeathCompleted(*view));
    // The two advances enclose the end of the death animation: not complete at 0.9 s, complete at
    // 1.1 s.
    view->AdvanceTime(0.9f);
    EXPECT_FALSE(PlayerAnimation::DeathCompleted(*view));
    view->AdvanceTime(0.2f);
    EXPECT_TRUE(PlayerAnimation::DeathCompleted(*view));

    PlayerAnimation::EnterDoor(*view);
    EXPECT_EQ(Armature().LastAnimationName(), "VaoCua");
    EXPECT_FLOAT_EQ(Armature().TimeScale(), 0.5f);
}

} // namespace
