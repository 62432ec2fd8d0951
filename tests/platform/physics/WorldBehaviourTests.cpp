// Behaviour of small worlds: each case builds a world, runs it and checks the outcome a player
// would see (things rest, bounce, hold, slide, stay connected, never pass through).
#include <gtest/gtest.h>

#include <cctype>
#include <functional>

#include "SmallWorlds.h"

namespace Brenso::Physics::Testing {
namespace {

// Runs small simulations and judges each by positions, contacts or sleep state read back from the
// bodies. The table cases return their verdict as text: a body builds its own world, steps it and
// passes a condition through Check, and the parameterized test compares the result with an empty
// string, so the text itself becomes the failure report. No world is shared, so the cases can run
// in any order. Two character tests follow that need several assertions along the way and
// therefore use plain tests.
struct WorldCase {
    const char* name;
    // Builds the world, runs it, and returns a failure message or an empty text.
    std::function<std::string()> run;
};

// An empty result means the case passed, so every failure message must be non-empty or the failure
// would go unnoticed.
std::string Check(bool ok, const std::string& message) { return ok ? std::string() : message; }

const WorldCase Cases[] = {
    {"a stack of ten boxes settles and stays",
     [] {
         World world;
         AddGround(world);
         std::vector<Body*> boxes;
         // Sizes are half extents, so boxes one unit apart start exactly in touch and the top
         // centre starts at 0.5 + 9 = 9.5.
         for (int i = 0; i < 10; ++i)
             boxes.push_back(AddBox(world, BodyType::Dynamic, P(0, 0.5 + i * 1.0), 0.5, 0.5));
         Simulate(world, 300);
         const PhysicsVector2 settled = boxes.back()->Position();
         Simulate(world, 300);
         const PhysicsVector2 later = boxes.back()->Position();
         const bool stays = PhysicsVector2::Distance(settled, later) < N(0.01);
         // The height window around 9.5 leaves room for slight sinking, while a toppled stack
         // falls out of it. Sleep is checked as well, because a stack that jitters within 0.01
         // would pass the distance test alone.
         const bool upright = FixedNumber::Abs(later.X) < N(0.05) && later.Y > N(9.4) && later.Y < N(9.8);
         return Check(stays && upright && !boxes.back()->IsAwake(), "top box at " + later.ToString());
     }},
    {"restitution bounces and its absence does not",
     [] {
         World world;
         AddGround(world, 0, {0.5, 0});
         Body* bouncy = AddBall(world, BodyType::Dynamic, P(-3, 5), 0.5, {0.5, 0.8});
         Body* dull = AddBall(world, BodyType::Dynamic, P(3, 5), 0.5, {0.5, 0});
         // Peaks count only once a ball's centre has dropped below 0.6, just above its radius of
         // 0.5; otherwise the starting height of 5 would be the peak of both balls.
         FixedNumber peakBouncy, peakDull;
         bool bouncyLanded = false, dullLanded = false;
         for (int i = 0; i < 120; ++i) {
             world.Step(Tick);
             if (bouncy->Position().Y < N(0.6))
                 bouncyLanded = true;
             if (dull->Position().Y < N(0.6))
                 dullLanded = true;
             if (bouncyLanded)
                 peakBouncy = FixedNumber::Max(peakBouncy, bouncy->Position().Y);
             if (dullLanded)
                 peakDull = FixedNumber::Max(peakDull, dull->Position().Y);
         }
         // The ground has restitution 0, so the pair must take nearly the ball's 0.8: a fall of
         // 4.5 then rebounds about 0.64 * 4.5 = 2.9, to a centre near 3.4. Averaging to 0.4 would
         // rebound only about 0.7 and fail.
         return Check(peakBouncy > N(2.5) && peakDull < N(0.6),
                      "bounce peaks " + peakBouncy.ToString() + " and " + peakDull.ToString());
     }},
    {"friction holds a box on a slope that it slides down without",
     [] {
         auto travel = [](double friction) {
             World world;
             const double slope = 0.35; // about 20 degrees: needs a friction above 0.36 to hold
             AddBox(world, BodyType::Static, P(0, 0), 10, 0.5, {friction}, slope);
             // The start is given in the slope's own frame and turned with it, so the faces are
             // parallel with a gap of 0.01 (1.01 less the two half heights of 0.5). At 3 units
             // above the middle, the box has some 13 units of slope below it to slide along.
             Body* box =
                 AddBox(world, BodyType::Dynamic, Rotation(N(slope)).Apply(P(3, 1.01)), 0.5, 0.5, {friction}, slope);
             const PhysicsVector2 start = box->Position();
             Simulate(world, 60);
             return PhysicsVector2::Distance(box->Position(), start);
         };
         const FixedNumber held = travel(0.8), slid = travel(0);
         return Check(held < N(0.05) && slid > N(3), "held moved " + held.ToString() + ", slid " + slid.ToString());
     }},
    {"a bullet does not tunnel through a thin wall",
     [] {
         World world;
         // The wall spans x 4.95 to 5.05, while successive ticks would put the ball just short of
         // 4 and then just short of 6. Overlap tests at the ends of steps alone would never see
         // the two meet.
         AddBox(world, BodyType::Static, P(5, 0), 0.05, 3);
         Body* bullet = AddBall(world, BodyType::Dynamic, P(0, 0), 0.1);
         bullet->SetBullet(true);
         // Without gravity the ball flies level and cannot drop below the wall's lower edge at y =
         // -3, which would let it pass without tunnelling.
         bullet->SetGravityScale(FixedNumber::Zero);
         bullet->SetLinearVelocity(P(59, 0)); // almost two units per tick
         Simulate(world, 20);
         return Check(bullet->Position().X < N(5), "bullet at " + bullet->Position().ToString());
     }},
    {"a fast body does not tunnel through the ground",
     [] {
         World world;
         AddBox(world, BodyType::Static, P(0, 0), 5, 0.05);
         Body* box = AddBox(world, BodyType::Dynamic, P(0, 3), 0.2, 0.2);
         // The bullet flag is left unset: static ground has to stop any fast body. Unhindered, the
         // centre would go from 3 to about 1.2 and then about -0.7, past the range within 0.25 of
         // zero where the shapes overlap.
         box->SetLinearVelocity(P(0, -55));
         Simulate(world, 20);
         return Check(box->Position().Y > N(0), "box at " + box->Position().ToString());
     }},
    {"a fast body does not tunnel through ground that was made static after its creation",
     [] {
         World world;
         Body* ground = AddBox(world, BodyType::Dynamic, P(0, 0), 5, 0.05);
         // The fixture already exists when the type changes, so whatever the engine derived from
         // the dynamic type has to follow the change for the box to be stopped as in the previous
         // case.
         ground->SetType(BodyType::Static);
         Body* box = AddBox(world, BodyType::Dynamic, P(0, 3), 0.2, 0.2);
         box->SetLinearVelocity(P(0, -55));
         Simulate(world, 20);
         return Check(box->Position().Y > N(0), "box at " + box->Position().ToString());
     }},
    {"a bullet does not tunnel through a thin moving body",
     [] {
         World world;
         Body* plank = AddBox(world, BodyType::Dynamic, P(5, 0), 0.05, 3);
         plank->SetGravityScale(FixedNumber::Zero);
         Body* bullet = AddBall(world, BodyType::Dynamic, P(0, 0), 0.1);
         bullet->SetBullet(true);
         bullet->SetGravityScale(FixedNumber::Zero);
         bullet->SetLinearVelocity(P(59, 0));
         // The run is short because the plank is pushed along by the hit. For the same reason the
         // check compares the two bodies rather than a fixed x; a free bullet would be near x = 8
         // by now.
         Simulate(world, 4);
         return Check(bullet->Position().X < plank->Position().X, "bullet at " + bullet->Position().ToString());
     }},
    {"sensors report overlap without pushing",
     [] {
         World world;
         Body* sensor = AddBox(world, BodyType::Static, P(0, 1), 2, 1, {0.5, 0, 1, true});
         Body* ball = AddBall(world, BodyType::Dynamic, P(0, 4), 0.3);
         bool touched = false;
         for (int i = 0; i < 40; ++i) {
             world.Step(Tick);
             // Contacts are polled after each step and the result is kept, since the ball has left
             // the sensor's range, y 0 to 2, by the time of the final check.
             for (const Contact* c : sensor->Contacts())
                 touched = touched || (c->IsTouching() && c->IsSensor());
         }
         return Check(touched && ball->Position().Y < N(-1), "ball at " + ball->Position().ToString());
     }},
    {"a kinematic platform carries what stands on it",
     [] {
         World world;
         Body* platform = AddBox(world, BodyType::Kinematic, P(0, 0), 2, 0.2);
         Body* box = AddBox(world, BodyType::Dynamic, P(0, 0.7), 0.4, 0.4, {0.9});
         // Lets the box drop the 0.1 onto the platform (resting centre 0.2 + 0.4 = 0.6) before the
         // platform moves, so that friction has a contact to act through.
         Simulate(world, 30);
         platform->SetLinearVelocity(P(1, 0));
         Simulate(world, 60);
         // The platform travels about 2 units, so 1.5 allows a little slip while the box picks up
         // speed, and the height shows that it is still on top.
         return Check(box->Position().X > N(1.5) && box->Position().Y > N(0.5), "box at " + box->Position().ToString());
     }},
    {"a body removed between steps leaves no contact behind",
     [] {
         World world;
         Body* ground = AddGround(world);
         Body* box = AddBox(world, BodyType::Dynamic, P(0, 0.5), 0.5, 0.5);
         Simulate(world, 10);
         // Read before the removal, so that the empty lists afterwards prove a clean-up and not
         // merely that no contact ever formed.
         const bool hadContact = !ground->Contacts().empty();
         world.DestroyBody(box);
         Simulate(world, 2);
         return Check(hadContact && ground->Contacts().empty() && world.Contacts().empty() &&
                          world.Bodies().size() == 1,
                      "contacts left");
     }},
};

class WorldBehaviour : public ::testing::TestWithParam<WorldCase> {};

TEST_P(WorldBehaviour, Holds) { EXPECT_EQ(GetParam().run(), "") << GetParam().name; }

INSTANTIATE_TEST_SUITE_P(SmallWorlds, WorldBehaviour, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<WorldCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores in
                             // parameter names and needs them unique, so two case names must not
                             // differ in spaces or punctuation alone.
                             std::string name;
                             // The cast is needed because isalnum is undefined for negative
                             // values, which a plain char can hold.
                             for (const char* c = info.param.name; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c)))
                                     name += *c;
                             return name;
                         });

} // namespace
} // namespace Brenso::Physics::Testing

namespace Brenso::Physics::Testing {
namespace {

// What the characters do every tick: find the most upward contact normal toward themselves,
// drive along the ground with a force, and jump by setting the vertical speed.
TEST(CharacterUseTest, GroundNormalDriveAndJumpOnPartitionedGround)
{
    World world;
    Body* ground = world.CreateBody({});
    const std::vector<PhysicsVector2> floor = {P(-10, -1), P(10, -1), P(10, 0), P(-10, 0)};
    for (const auto& part : ConvexPartition::ConstrainedDelaunay(floor).Value()) {
        FixtureDef def;
        const auto shape = PolygonShape::Create(part);
        // The definition holds only a pointer to this iteration's local shape, so the fixture has
        // to be created before the iteration ends.
        def.shape = &shape.Value();
        def.Friction = N(0.5);
        def.CollisionFilter = {1024, 0x7FFFF7FF};
        ground->CreateFixture(def);
    }
    Body* character = AddBox(world, BodyType::Dynamic, P(-8, 0.31), 0.2, 0.3, {0.2});
    character->SetFixedRotation(true);
    character->SetBullet(true);
    auto groundNormal = [&] {
        // Starts from the default vector, and only a strictly larger Y replaces it. With nothing
        // touching, the result is that default, which the check in mid-jump expects to have Y
        // zero; a vertical wall's sideways normal never counts as ground.
        PhysicsVector2 n;
        for (const Contact* c : character->Contacts()) {
            if (!c->IsTouching() || !c->IsEnabled() || c->IsSensor())
                continue;
            const PhysicsVector2 m = c->GetWorldManifold(character).Normal;
            if (m.Y > n.Y)
                n = m;
        }
        return n;
    };
    int groundedTicks = 0;
    for (int tick = 0; tick < 90; ++tick) {
        // The normal is read before the step, so it reflects the previous tick, and the first read
        // precedes any simulation. Requiring more than 85 of 90 leaves at most four ticks without
        // ground.
        if (groundNormal().Y > FixedNumber::FromFloat(0.2f))
            ++groundedTicks;
        // The force stops once the speed reaches 5, which caps the drive without setting the
        // horizontal speed directly.
        if (character->LinearVelocity().X < N(5))
            character->ApplyForceToCenter(P(10, 0));
        world.Step(Tick);
    }
    EXPECT_GT(groundedTicks, 85);
    EXPECT_GT(character->Position().X, N(-6));
    EXPECT_EQ(character->Angle(), FixedNumber::Zero);
    // Jump: the vertical speed is set outright; the character leaves the ground and lands again.
    character->SetLinearVelocity({FixedNumber::Zero, FixedNumber::FromFloat(9.8f)});
    world.Step(Tick);
    world.Step(Tick);
    EXPECT_EQ(groundNormal().Y, FixedNumber::Zero);
    FixedNumber peak;
    for (int tick = 0; tick < 60; ++tick) {
        world.Step(Tick);
        peak = FixedNumber::Max(peak, character->Position().Y);
    }
    EXPECT_GT(peak, N(4));
    EXPECT_GT(groundNormal().Y, N(0.99));
    EXPECT_NEAR(character->Position().Y.ToDouble(), 0.3, 0.03);
}

// A dead character turns into a sensor: it falls through the floor and still reports overlap.
TEST(CharacterUseTest, SensorBodyPassesThroughButStillTouches)
{
    World world;
    AddGround(world);
    Body* spikes = AddBox(world, BodyType::Static, P(0, -3), 2, 0.5);
    Body* character = AddBox(world, BodyType::Dynamic, P(0, 0.3), 0.2, 0.3);
    Simulate(world, 10);
    character->SetSensor(true);
    bool touchedSpikes = false;
    for (int tick = 0; tick < 40; ++tick) {
        world.Step(Tick);
        // The spikes are matched by body because the floor also overlaps the falling character and
        // would satisfy a check for any touch. They span y -3.5 to -2.5, so the touch has ended
        // before the final height check.
        for (const Contact* c : character->Contacts())
            touchedSpikes = touchedSpikes || (c->IsTouching() && c->GetOther(character) == spikes);
    }
    EXPECT_TRUE(touchedSpikes);
    EXPECT_LT(character->Position().Y, N(-5));
}

} // namespace
} // namespace Brenso::Physics::Testing
