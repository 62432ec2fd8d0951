// A kept beam path must be given up whenever a fresh cast could end elsewhere: a body moving into
// the path, the hit fixture moving, leaving or changing what the ray test reads, a new fixture in
// the path, also when the world's query stamp did not change. Changes beside the path or beyond
// its hit keep it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/model/BeamPathGuard.h"
#include "platform/physics/Fixture.h"
#include "platform/physics/PolygonShape.h"
#include "platform/physics/World.h"

using namespace Brenso;
using namespace Brenso::Physics;
using Brenso::Game::Model::BeamPathGuard;

namespace {

PhysicsVector2 P(float x, float y) { return {FixedNumber::FromFloat(x), FixedNumber::FromFloat(y)}; }

// A beam along y = 0 to the right, a wall at x = 10, a sensor on the way, a crate above the path
// and one behind the wall.
struct Range {
    World world;
    Body* wall;
    Body* sensor;
    Body* above;
    Body* behind;
    const PhysicsVector2 from = P(0, 0), to = P(20, 0);

    Range()
    {
        wall = Box(BodyType::Static, P(10, 0), false);
        sensor = Box(BodyType::Static, P(5, 0), true);
        above = Box(BodyType::Dynamic, P(5, 3), false);
        behind = Box(BodyType::Dynamic, P(14, 0), false);
    }
    Body* Box(BodyType type, PhysicsVector2 at, bool isSensor)
    {
        BodyDef def;
        def.Type = type;
        def.Position = at;
        Body* body = world.CreateBody(def);
        const PolygonShape shape = PolygonShape::Box(FixedNumber::Half, FixedNumber::Half).Value();
        FixtureDef fixture;
        fixture.shape = &shape;
        fixture.IsSensor = isSensor;
        body->CreateFixture(fixture);
        return body;
    }
    // One segment cast as the emitter casts it, noted in the guard.
    RayCastHit Trace(BeamPathGuard& guard) const
    {
        const RayCastHit hit = world.RayCastClosest(from, to);
        guard.Clear();
        guard.AddSegment(world, from, hit ? from + (to - from) * hit.Fraction : to);
        return hit;
    }
};

} // namespace

TEST(BeamPathGuard, KeepsThePathExactlyWhileNothingItMetChanged)
{
    struct Case {
        std::string what;
        std::function<void(Range&)> change;
        bool kept;
    };
    const Case cases[] = {
        {"nothing moved", [](Range&) {}, true},
        {"a crate beside the path moved", [](Range& r) { r.above->SetTransform(P(6, 3), FixedNumber::Zero); }, true},
        {"a crate behind the hit moved", [](Range& r) { r.behind->SetTransform(P(15, 0), FixedNumber::Zero); }, true},
        {"a crate moved into the path", [](Range& r) { r.above->SetTransform(P(5, 0.2f), FixedNumber::Zero); }, false},
        {"the hit wall moved a little", [](Range& r) { r.wall->SetTransform(P(10.001f, 0), FixedNumber::Zero); },
         false},
        {"the hit wall turned", [](Range& r) { r.wall->SetTransform(P(10, 0), FixedNumber::FromFloat(0.1f)); }, false},
        {"the hit wall left", [](Range& r) { r.world.DestroyBody(r.wall); }, false},
        {"the sensor on the way became solid", [](Range& r) { r.sensor->Fixtures()[0]->SetSensor(false); }, false},
        {"the hit wall became ray-transparent",
         [](Range& r) { r.wall->Fixtures()[0]->SetCategoryBits(RayTransparentCategory); }, false},
        {"a fixture was added on the way", [](Range& r) { r.Box(BodyType::Static, P(3, 0), false); }, false},
    };
    // Checked right after the trace, and after a check that vouched for the path across a change
    // elsewhere in the world (the guard then trusts the newer stamp).
    for (const Case& c : cases)
        for (const bool afterFarChange : {false, true}) {
            Range range;
            BeamPathGuard guard;
            const RayCastHit before = range.Trace(guard);
            ASSERT_TRUE(before) << c.what;
            ASSERT_EQ(before.HitFixture->GetBody(), range.wall) << c.what;
            if (afterFarChange) {
                range.Box(BodyType::Static, P(-30, 30), false);
                ASSERT_TRUE(guard.Unchanged(range.world)) << c.what;
            }
            c.change(range);
            EXPECT_EQ(guard.Unchanged(range.world), c.kept) << c.what << (afterFarChange ? " after a far change" : "");
            if (c.kept) {
                // A kept path is the one a fresh cast finds.
                const RayCastHit now = range.world.RayCastClosest(range.from, range.to);
                EXPECT_EQ(now.HitFixture, before.HitFixture) << c.what;
                EXPECT_EQ(now.Fraction, before.Fraction) << c.what;
                EXPECT_EQ(now.Normal, before.Normal) << c.what;
            }
        }
}

TEST(BeamPathGuard, ABodyThatSlidesIntoThePathWithinItsFattenedBoxIsSeen)
{
    // The box query's fat boxes are refitted only when a body leaves them: a body moving that
    // little changes no stamp, and only the pose it was met in tells.
    Range range;
    range.above->SetTransform(P(5, 0.55f), FixedNumber::Zero);
    BeamPathGuard guard;
    ASSERT_EQ(range.Trace(guard).HitFixture->GetBody(), range.wall);
    const uint64_t stamp = range.world.QueryStamp();
    range.above->SetTransform(P(5, 0.47f), FixedNumber::Zero);
    ASSERT_EQ(range.world.QueryStamp(), stamp);
    EXPECT_EQ(range.world.RayCastClosest(range.from, range.to).HitFixture->GetBody(), range.above);
    EXPECT_FALSE(guard.Unchanged(range.world));
}

TEST(BeamPathGuard, AKeptPathIsAlwaysWhatAFreshCastFindsWhileBodiesFallAcrossIt)
{
    // Crates dropped one by one onto a floor across the beam, the beam traced anew only when the
    // guard gives it up: every tick the kept hit must be the fresh one.
    Range range;
    range.world.DestroyBody(range.above);
    range.Box(BodyType::Static, P(5, -1), false); // floor under the beam, below its box
    BeamPathGuard guard;
    RayCastHit kept = range.Trace(guard);
    int keptTicks = 0, keptOnStamp = 0, retraced = 0;
    uint64_t lastStamp = range.world.QueryStamp();
    for (int tick = 0; tick < 600; ++tick) {
        if (tick % 40 == 0)
            range.Box(BodyType::Dynamic, P(2.0f + static_cast<float>(tick % 160) / 20.0f, 4), false);
        range.world.Step(FixedNumber::FromFloat(1.0f / 30.0f));
        const bool sameStamp = range.world.QueryStamp() == lastStamp;
        if (guard.Unchanged(range.world)) {
            ++keptTicks;
            keptOnStamp += sameStamp ? 1 : 0;
            const RayCastHit fresh = range.world.RayCastClosest(range.from, range.to);
            ASSERT_EQ(fresh.HitFixture, kept.HitFixture) << "tick " << tick;
            ASSERT_EQ(fresh.Fraction, kept.Fraction) << "tick " << tick;
            ASSERT_EQ(fresh.Normal, kept.Normal) << "tick " << tick;
        } else {
            ++retraced;
            kept = range.Trace(guard);
        }
        lastStamp = range.world.QueryStamp();
    }
    EXPECT_GT(retraced, 10) << "crates crossing the beam give it up";
    EXPECT_GT(keptOnStamp, 100) << "resting crates keep it on the stamp alone";
    EXPECT_GT(keptTicks, keptOnStamp);
}

TEST(BeamPathGuard, ABeamThatMetNothingIsGivenUpWhenABodyCrossesAnyPartOfIt)
{
    Range range;
    range.world.DestroyBody(range.wall);
    range.world.DestroyBody(range.behind);
    BeamPathGuard guard;
    ASSERT_FALSE(range.Trace(guard));
    EXPECT_TRUE(guard.Unchanged(range.world));
    range.above->SetTransform(P(19.8f, 0.4f), FixedNumber::Zero);
    EXPECT_FALSE(guard.Unchanged(range.world)) << "a crate at the far end of the reach";
}

TEST(BeamPathGuard, AnEmptyOrClearedGuardAndAnotherWorldKeepNothing)
{
    Range range, other;
    BeamPathGuard guard;
    EXPECT_FALSE(guard.Unchanged(range.world));
    range.Trace(guard);
    EXPECT_FALSE(guard.Unchanged(other.world));
    EXPECT_TRUE(guard.Holds(range.wall->Fixtures()[0]));
    guard.Clear();
    EXPECT_FALSE(guard.Unchanged(range.world));
    EXPECT_FALSE(guard.Holds(range.wall->Fixtures()[0]));
}
