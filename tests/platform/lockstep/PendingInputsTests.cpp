// The inputs waiting for their tick: what a tick takes, which copy of a frame stays, and a
// player's leaving.
#include "platform/lockstep/PendingInputs.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace Brenso::Lockstep;

namespace {
// Checks a store of input frames kept by tick and player, using frames that differ in one pressed
// key so that an equality check tells which copy survived. Keys builds such a frame, and Take
// drains one tick into a list of player and frame pairs, so one comparison covers players, their
// order and the contents. Taking also removes: a second Take of tick 5 comes back empty.
InputFrame Keys(uint8_t key)
{
    InputFrame frame;
    frame.Set(key, true);
    return frame;
}

std::vector<std::pair<int, InputFrame>> Take(PendingInputs& inputs, int tick)
{
    std::vector<std::pair<int, InputFrame>> taken;
    // The frame is copied into the list, so it can be compared after the store has let go of it.
    inputs.Take(tick, [&](int playerId, const InputFrame& frame) { taken.push_back({playerId, frame}); });
    return taken;
}
} // namespace

TEST(PendingInputs, ATickTakesItsOwnFramesInPlayerOrderAndOnlyThose)
{
    PendingInputs inputs;
    inputs.Add(6, 2, Keys(3));
    // Player 7 goes in before player 2, so the expected order 2, 7 cannot come from insertion
    // order.
    inputs.Set(5, 7, Keys(1));
    inputs.Add(5, 2, Keys(2));
    inputs.Set(7, 1, Keys(4));
    EXPECT_EQ(Take(inputs, 5), (std::vector<std::pair<int, InputFrame>>{{2, Keys(2)}, {7, Keys(1)}}));
    EXPECT_FALSE(inputs.Has(5, 2));
    EXPECT_TRUE(inputs.Has(6, 2));
    EXPECT_FALSE(inputs.Has(6, 1)) << "another player's frame of the tick is not there";
    EXPECT_TRUE(Take(inputs, 5).empty());
    EXPECT_EQ(Take(inputs, 6), (std::vector<std::pair<int, InputFrame>>{{2, Keys(3)}}));
    EXPECT_EQ(Take(inputs, 7), (std::vector<std::pair<int, InputFrame>>{{1, Keys(4)}}));
    EXPECT_TRUE(inputs.Empty());
}

TEST(PendingInputs, SetReplacesAStoredFrameAddKeepsItAndALeavingPlayerTakesAllOfHis)
{
    PendingInputs inputs;
    inputs.Add(5, 1, Keys(1));
    inputs.Add(5, 1, Keys(2)); // a repeated copy from a later message
    EXPECT_EQ(Take(inputs, 5), (std::vector<std::pair<int, InputFrame>>{{1, Keys(1)}}));
    inputs.Set(5, 1, Keys(1));
    inputs.Set(5, 1, Keys(2));
    EXPECT_EQ(Take(inputs, 5), (std::vector<std::pair<int, InputFrame>>{{1, Keys(2)}}));

    // Player 2's frames are spread over ticks 10 to 12, so forgetting just one tick would show.
    for (int tick = 10; tick < 13; ++tick) {
        inputs.Set(tick, 1, Keys(1));
        inputs.Set(tick, 2, Keys(2));
    }
    inputs.ForgetPlayer(2);
    for (int tick = 10; tick < 13; ++tick)
        EXPECT_EQ(Take(inputs, tick), (std::vector<std::pair<int, InputFrame>>{{1, Keys(1)}})) << tick;
}
