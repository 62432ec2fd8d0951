// The self-driven platform's speed profile: slow near each limit, cruising between, turning round
// at the limits.
#include <gtest/gtest.h>

#include "game/model/AutoPlatform.h"
#include "platform/engine/GameObject.h"

using namespace Brenso;
using namespace Brenso::Game::Model;

namespace {

// Checks the speed an AutoPlatform gives for a position between two limits, and the slow-down
// values it derives when its speed is set. The helper puts each platform on a game object of its
// own and fills it in a fixed order: direction first, because SetSpeed derives dDown, minSpeed and
// k from it, then the speed, then the way. CalcSpeed both returns the signed speed and updates
// Way, so the profile cases check the two together.
AutoPlatform& MakePlatform(Direction direction, float speed, int way)
{
    auto* platform = Engine::GameObject::Create("AutoPlatform")->AddComponent<AutoPlatform>();
    platform->direction = direction;
    platform->SetSpeed(speed);
    platform->Way = way;
    return *platform;
}

FixedNumber F(double v) { return FixedNumber::FromDouble(v); }

} // namespace

TEST(PlatformSpeedProfile, VerticalPlatformBetweenZeroAndTwoAtSpeedOne)
{
    struct Case {
        const char* what;
        int wayBefore;
        double x;
        double speed;
        int wayAfter;
    };
    // At speed 1 the slowest speed is 0.2 and k is (1 - 0.2) / 0.25 = 3.2, so 0.1 away from a
    // limit the size is 0.2 + 3.2 * 0.1 = 0.52. The sign is that of the way after the call.
    const Case cases[] = {
        {"leaves the lower limit slowly", 1, 0.0, 0.2, 1},
        {"speeds up over the slow-down distance", 1, 0.1, 0.2 + 3.2 * 0.1, 1},
        {"cruises in the middle", 1, 1.0, 1.0, 1},
        {"cruises up to the slow-down distance", 1, 1.75, 1.0, 1},
        {"slows down near the upper limit", 1, 1.9, 0.2 + 3.2 * 0.1, 1},
        {"turns round at the upper limit", 1, 2.0, -0.2, -1},
        {"beyond a limit counts as at it", -1, -0.5, 0.2, 1},
        {"heading down in the middle", -1, 1.0, -1.0, -1},
        {"a way of 0 stands still between the limits", 0, 1.0, 0.0, 0},
    };
    for (const Case& c : cases) {
        // CalcSpeed may change Way, so no case reuses the platform of another.
        AutoPlatform& platform = MakePlatform(Direction::Vertical, 1.0f, c.wayBefore);
        const FixedNumber speed = platform.CalcSpeed(F(c.x), F(0.0), F(2.0));
        EXPECT_NEAR(speed.ToDouble(), c.speed, 1e-6) << c.what;
        EXPECT_EQ(platform.Way, c.wayAfter) << c.what;
    }
}

TEST(PlatformSpeedProfile, SlowDownValuesFollowTheMotionKindWrittenBeforeTheSpeed)
{
    const AutoPlatform& turning = MakePlatform(Direction::Angular, 20.0f, 1);
    EXPECT_EQ(turning.dDown, FixedNumber::FromInt(5));
    // The expected value is multiplied in fixed point too, so the exact comparison holds; k is
    // then (20 - 4) / 5.
    EXPECT_EQ(turning.minSpeed, FixedNumber::FromFloat(0.2f) * FixedNumber::FromInt(20));
    EXPECT_NEAR(turning.k.ToDouble(), 16.0 / 5.0, 1e-6);

    const AutoPlatform& sliding = MakePlatform(Direction::Horizontal, 1.0f, 1);
    EXPECT_EQ(sliding.dDown, FixedNumber::FromFloat(0.25f));
    EXPECT_NEAR(sliding.k.ToDouble(), 3.2, 1e-6);

    // A kind that is none of the three derives nothing.
    const AutoPlatform& other = MakePlatform(Direction::Left, 1.0f, 1);
    EXPECT_EQ(other.dDown, FixedNumber::Zero);
    EXPECT_EQ(other.Speed(), 1.0f);
}

TEST(PlatformSpeedProfile, RangeShorterThanTwoSlowDownDistancesUsesTheUpperRule)
{
    AutoPlatform& platform = MakePlatform(Direction::Vertical, 1.0f, 1);
    // Between 0 and 0.4 at 0.18 both slow-down rules apply; the one near the upper limit wins.
    const FixedNumber speed = platform.CalcSpeed(F(0.18), F(0.0), F(0.4));
    // The lower rule would give 0.2 + 3.2 * 0.18 = 0.776; the upper one, 0.22 from its limit,
    // gives 0.904.
    EXPECT_NEAR(speed.ToDouble(), 3.2 * 0.22 + 0.2, 1e-6);
}
