// Lives and revives: the count's range, the 90-tick wait, revives in turn, the loss.
#include <gtest/gtest.h>

#include "game/level/ReviveQueue.h"

using Brenso::FixedNumber;
using Brenso::FixedVector3;
using Brenso::Game::Level::ReviveQueue;
using Brenso::Game::Model::PlayerInfo;
using Brenso::Lockstep::LockstepPlayerInfo;

namespace {
// Both characters are queued under this one player, so the tests tell their records apart by
// isFire alone.
const LockstepPlayerInfo ME{1, "me"};
// Differs from zero in two coordinates, so a record with a default position cannot pass for the
// saved one.
const FixedVector3 CHECKPOINT{FixedNumber::FromInt(3), FixedNumber::FromInt(-2), FixedNumber::Zero};

// Runs ticks until a revive comes out; returns the Ticks value it came out at, or -1.
int RunUntilRevive(ReviveQueue& queue, int fromTicks, int maxTicks, std::optional<PlayerInfo>& revived)
{
    for (int ticks = fromTicks; ticks < fromTicks + maxTicks; ++ticks) {
        // Step must empty revived on ticks without a revive. A second search starts with the first
        // record still in it and would otherwise end on its first tick.
        queue.Step(ticks, revived);
        if (revived)
            return ticks;
    }
    return -1;
}
} // namespace

TEST(ReviveQueue, DeathRevivesNinetyTicksLaterAtTheRevivePosition)
{
    ReviveQueue queue;
    int lives = 1;
    // Death in tick D = 101: Ticks reads 100 inside it.
    ASSERT_TRUE(queue.SaveStateToRevive(ME, true, lives, 100, CHECKPOINT));
    EXPECT_EQ(lives, 0);
    std::optional<PlayerInfo> revived;
    // Steps 101 to 190 are 90 calls. Ticks reads one less than the tick it is in, so 190 is tick
    // 191, which is D + 90.
    EXPECT_EQ(RunUntilRevive(queue, 101, 200, revived), 190) << "comes back in tick D + 90";
    ASSERT_TRUE(revived);
    EXPECT_EQ(revived->position, CHECKPOINT);
    EXPECT_EQ(revived->timeCount, 90);
    EXPECT_TRUE(queue.Records().empty());
    // The count still drops, from 0 to -1, but no record is queued.
    EXPECT_FALSE(queue.SaveStateToRevive(ME, true, lives, 300, CHECKPOINT)) << "0 lives and a death: lost";
    EXPECT_EQ(lives, -1);
    EXPECT_TRUE(queue.Records().empty());
}

TEST(ReviveQueue, CountdownShowsThreeTwoOneZero)
{
    ReviveQueue queue;
    int lives = 2;
    queue.SaveStateToRevive(ME, false, lives, 0, CHECKPOINT);
    std::optional<PlayerInfo> revived;
    std::vector<int> shown;
    // Entry i is the display after i + 1 steps: 29 steps still show 3, 30 show 2, 60 show 1 and 90
    // show 0.
    for (int ticks = 1; ticks <= 90; ++ticks)
        shown.push_back(queue.Step(ticks, revived)->seconds);
    EXPECT_EQ(shown[0], 3);
    EXPECT_EQ(shown[28], 3);
    EXPECT_EQ(shown[29], 2);
    EXPECT_EQ(shown[59], 1);
    EXPECT_EQ(shown[89], 0);
    EXPECT_TRUE(revived);
}

TEST(ReviveQueue, BothDeadInOneTickReviveInTurn)
{
    ReviveQueue queue;
    int red = 1, blue = 1;
    queue.SaveStateToRevive(ME, true, red, 50, CHECKPOINT);
    queue.SaveStateToRevive(ME, false, blue, 50, CHECKPOINT);
    std::optional<PlayerInfo> revived;
    EXPECT_EQ(RunUntilRevive(queue, 51, 300, revived), 140);
    EXPECT_TRUE(revived->isFire);
    // Waits run one after another: the second needs steps 141 to 230. Side by side, both would be
    // due at 140.
    EXPECT_EQ(RunUntilRevive(queue, 141, 300, revived), 230) << "90 ticks after the first revive";
    EXPECT_FALSE(revived->isFire);
}

TEST(ReviveQueue, LivesAreClampedToThreeAfterADeath)
{
    ReviveQueue queue;
    int lives = 5;
    queue.SaveStateToRevive(ME, true, lives, 0, CHECKPOINT);
    // The death is taken off first, 5 to 4, and then clamped to 3. Clamping first would leave 2.
    EXPECT_EQ(lives, 3);
}
