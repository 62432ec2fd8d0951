// The fan's push falls off as 1/d from its edge and is capped near it, the edge itself included.
#include <gtest/gtest.h>

#include "game/model/WindMaker.h"

using namespace Brenso;
using Brenso::Game::Model::WindMaker;

TEST(WindPush, CappedNearTheFanAndOnItsEdgeFallingOffBeyond)
{
    const FixedNumber cap = FixedNumber::FromFloat(0.4f);
    struct Case {
        double distance;
        FixedNumber expected;
    } cases[] = {
        {0.0, cap}, // on the fan's edge: no division by zero
        {1.0, cap}, // 1/d would be 1
        {2.5, cap}, // where 1/d meets the cap
        {4.0, FixedNumber::One / FixedNumber::FromInt(4)},
        {-4.0, FixedNumber::One / FixedNumber::FromInt(4)}, // behind the edge counts by its size
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        const FixedNumber push = WindMaker::Push(FixedNumber::FromDouble(c.distance));
        EXPECT_LE(push, cap);
        EXPECT_NEAR(push.ToDouble(), c.expected.ToDouble(), 1e-6);
    }
}
