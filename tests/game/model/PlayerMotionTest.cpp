// The characters' drive and jump rules, setup by setup.
#include <gtest/gtest.h>

#include "game/model/PlayerMotion.h"

using Brenso::FixedNumber;
using Brenso::FixedVector2;
using Brenso::Game::Model::PlayerMotion;

namespace {
// Checks PlayerMotion's rules on plain fixed-point values, with no scene or physics world. Step
// turns keys, ground normal, rock contact and velocity into an optional force and a jump flag; the
// one thing carried from tick to tick is the prohib flag, which the caller owns and passes in by
// reference. OfferNormal works before that: it is called once per contact and keeps the best
// ground normal so far in its first argument.
FixedNumber I(int n) { return FixedNumber::FromInt(n); }
FixedVector2 V(int x, int y) { return {I(x), I(y)}; }
const FixedVector2 FLAT = V(0, 1);
const FixedVector2 NONE = V(0, 0);
} // namespace

TEST(PlayerMotion, DriveForcePerSetup)
{
    // Multiplying before dividing keeps the digits, as the raw values are integers. The result is
    // 0.7071, both components of a 45 degree normal.
    const FixedNumber r = FixedNumber::FromRaw(FixedNumber::OneRaw * 7071 / 10000);
    const FixedVector2 upRight{-r, r}; // ground rising to the right: its normal leans left
    const FixedVector2 upLeft{r, r};
    struct Case {
        const char* what;
        bool left, right;
        FixedVector2 normal;
        bool rock;
        FixedVector2 velocity;
        // No value means that no force is applied at all, which the test keeps apart from a force
        // of zero.
        std::optional<FixedVector2> force;
    };
    // On a slope the force follows the ground, at right angles to the normal: for (-r, r) a drive
    // to the right gives (r, r) times LR_FORCE. Uphill, ACCELERATION is added to X alone, in the
    // direction of travel. With both keys at top speed the right drive drops out, and the left one
    // is tripled because the character still moves right.
    const Case cases[] = {
        {"right on flat ground", false, true, FLAT, false, V(0, 0), V(10, 0)},
        {"left on flat ground", true, false, FLAT, false, V(0, 0), V(-10, 0)},
        {"right in the air", false, true, NONE, false, V(0, -3), V(10, 0)},
        {"right while moving left is tripled", false, true, FLAT, false, V(-1, 0), V(30, 0)},
        {"left while moving right is tripled", true, false, FLAT, false, V(2, 0), V(-30, 0)},
        {"right at top speed: no force", false, true, FLAT, false, V(5, 0), std::nullopt},
        {"both keys at top speed right: left drive", true, true, FLAT, false, V(5, 0), V(-30, 0)},
        {"no key while moving: braking", false, false, FLAT, false, V(2, 0), V(-10, 0)},
        {"no key at rest: nothing", false, false, FLAT, false, V(0, 0), std::nullopt},
        {"uphill right adds acceleration", false, true, upRight, false, V(0, 0),
         FixedVector2{r * PlayerMotion::LR_FORCE + PlayerMotion::ACCELERATION, r * PlayerMotion::LR_FORCE}},
        {"downhill right has none", false, true, upLeft, false, V(0, 0),
         FixedVector2{r * PlayerMotion::LR_FORCE, -(r * PlayerMotion::LR_FORCE)}},
        {"uphill left subtracts acceleration", true, false, upLeft, false, V(0, 0),
         FixedVector2{-(r * PlayerMotion::LR_FORCE) - PlayerMotion::ACCELERATION, r * PlayerMotion::LR_FORCE}},
    };
    for (const Case& c : cases) {
        bool prohib = false;
        const auto result = PlayerMotion::Step(c.left, c.right, false, c.normal, c.rock, c.velocity, prohib);
        // Has to be fatal: the lines below dereference the result's force whenever the case
        // expects one.
        ASSERT_EQ(result.force.has_value(), c.force.has_value()) << c.what;
        if (c.force) {
            // Raw values are compared, so a difference of a single unit in the last place fails.
            EXPECT_EQ(result.force->X.Raw(), c.force->X.Raw()) << c.what;
            EXPECT_EQ(result.force->Y.Raw(), c.force->Y.Raw()) << c.what;
        }
    }
}

TEST(PlayerMotion, JumpNeedsGroundAndAReleasedKey)
{
    EXPECT_EQ(PlayerMotion::UP_FORCE().Raw(), 42090680320);
    EXPECT_EQ(PlayerMotion::GROUND_MIN_Y().Raw(), 858993472);

    bool prohib = false;
    EXPECT_TRUE(PlayerMotion::Step(false, false, true, FLAT, false, NONE, prohib).jump);
    // The jump itself sets the flag, which blocks the next tick while the key stays down; a tick
    // without the key clears it.
    EXPECT_TRUE(prohib);
    EXPECT_FALSE(PlayerMotion::Step(false, false, true, FLAT, false, NONE, prohib).jump) << "key held";
    EXPECT_FALSE(PlayerMotion::Step(false, false, false, FLAT, false, NONE, prohib).jump);
    EXPECT_FALSE(prohib) << "released";
    EXPECT_FALSE(PlayerMotion::Step(false, false, true, NONE, false, NONE, prohib).jump) << "wall or air";
    // Cleared by hand so that the next result depends on the ground alone and not on a key still
    // counted as held.
    prohib = false;
    EXPECT_TRUE(PlayerMotion::Step(false, false, true, NONE, true, NONE, prohib).jump) << "standing on a rock";
    prohib = false;
    const FixedVector2 steep{I(1), FixedNumber::FromFloat(0.2f)};
    EXPECT_FALSE(PlayerMotion::Step(false, false, true, steep, false, NONE, prohib).jump) << "0.2 is not ground";
}

TEST(PlayerMotion, GroundNormalTakesTheMostUpwardContactAndSnapsNearZero)
{
    FixedVector2 best;
    // The best normal starts at zero, and a wall's Y of 0 is not above it, so the wall is not
    // taken.
    PlayerMotion::OfferNormal(best, V(1, 0));
    EXPECT_EQ(best, V(0, 0)) << "a wall gives no upward component";
    // The small X is snapped to zero while Y is kept, so nearly flat ground gives a drive without
    // a sideways lean.
    PlayerMotion::OfferNormal(best, {FixedNumber::FromRaw(4294967 - 1), FixedNumber::FromFloat(0.9999f)});
    EXPECT_EQ(best.X, FixedNumber::Zero);
    PlayerMotion::OfferNormal(best, {I(0), FixedNumber::FromFloat(0.5f)});
    EXPECT_EQ(best.Y, FixedNumber::FromFloat(0.9999f)) << "a lower normal does not replace it";
}
