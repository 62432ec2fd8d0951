// Queries and contact reporting: ray casts as the light beams use them, box queries, contact
// order, world manifolds, filters and set-transform reaching the broad phase.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "SmallWorlds.h"

namespace Brenso::Physics::Testing {
namespace {

// Builds small worlds and checks what can be asked of them: ray casts, box queries, contacts,
// query stamps, filters, body links, checksums and debug drawing. Many tests change one thing and
// compare the answer before and after, so each case starts with its own world. Creation order
// matters throughout, since found fixtures, contact lists and the checksum follow it. The tests
// that query or destroy bodies from inside a callback fix what the world must allow while a query
// is still running.
TEST(RayCastTest, ClosestHitSkipsSensorsAndTheTransparentCategory)
{
    World world;
    AddBox(world, BodyType::Static, P(2, 0), 0.5, 2, {0.5, 0, 1, true});                        // sensor
    AddBox(world, BodyType::Static, P(4, 0), 0.5, 2, {0.5, 0, 1, false, {262144, 0xFFFFFFFF}}); // outer mirror face
    AddBox(world, BodyType::Static, P(5.5, 0), 0.5, 2, {0.5, 0, 1, false, {262144 | 1, 0xFFFFFFFF}});
    const RayCastHit hit = world.RayCastClosest(P(0, 0), P(10, 0));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.HitFixture->CategoryBits(), 262144u | 1u); // only exactly 262144 is passed through
    // The sensor's face at 1.5 and the mirror face at 3.5 are passed through. The third box begins
    // at 5.5 - 0.5 = 5, and 5 of the ray's 10 units give the fraction 0.5.
    EXPECT_NEAR(hit.Point.X.ToDouble(), 5.0, 1e-6);
    EXPECT_EQ(hit.Normal, P(-1, 0));
    EXPECT_NEAR(hit.Fraction.ToDouble(), 0.5, 1e-6);
    // The boxes reach up to y = 2, so a ray at 3 misses them all and the hit tests false.
    EXPECT_FALSE(world.RayCastClosest(P(0, 3), P(10, 3)));
}

TEST(RayCastTest, FixtureRayCastGivesFractionAndNormalForEachShape)
{
    World world;
    Body* box = AddBox(world, BodyType::Static, P(0, 0), 1, 1);
    Body* ball = AddBall(world, BodyType::Static, P(0, 5), 1);
    BodyDef def;
    Body* wall = world.CreateBody(def);
    // The body has a default pose, so the edge's local points are also its world points.
    wall->CreateFixture(EdgeShape::Create(P(-1, 10), P(1, 10)).Value(), FixedNumber::Zero);
    struct Case {
        Fixture* fixture;
        PhysicsVector2 from, to;
        bool hits;
        double fraction;
        PhysicsVector2 normal;
    };
    // The fraction is the part of the ray used up at the hit. From -3 to 1 the box's face at -1
    // comes after 2 of 4 units, so 0.5; from -3 to 3 the ball's side at -1 comes after 2 of 6, so
    // 1/3. A start inside or on the surface is a miss in both directions.
    const Case cases[] = {
        {box->Fixtures()[0], P(-3, 0), P(1, 0), true, 0.5, P(-1, 0)},
        {box->Fixtures()[0], P(0, 3), P(0, -3), true, 1.0 / 3, P(0, 1)},
        {box->Fixtures()[0], P(0, 0), P(5, 0), false, 0, {}},   // starts inside
        {box->Fixtures()[0], P(1, 0), P(5, 0), false, 0, {}},   // starts on the face, leaving
        {box->Fixtures()[0], P(-1, 0), P(5, 0), false, 0, {}},  // starts on the face, entering
        {box->Fixtures()[0], P(-3, 0), P(-2, 0), false, 0, {}}, // stops short
        {ball->Fixtures()[0], P(-3, 5), P(3, 5), true, 1.0 / 3, P(-1, 0)},
        {ball->Fixtures()[0], P(0, 5), P(3, 5), false, 0, {}}, // starts inside
        {wall->Fixtures()[0], P(0, 8), P(0, 12), true, 0.5, P(0, -1)},
        {wall->Fixtures()[0], P(0, 12), P(0, 8), true, 0.5, P(0, 1)}, // two-sided
        {wall->Fixtures()[0], P(0, 10), P(0, 12), false, 0, {}},      // starts on it
    };
    for (const Case& c : cases) {
        RayCastOutput out;
        const bool hit = c.fixture->RayCast(out, {c.from, c.to, FixedNumber::One});
        ASSERT_EQ(hit, c.hits) << c.from << " -> " << c.to;
        // After a miss there is no fraction or normal to compare.
        if (!hit)
            continue;
        EXPECT_NEAR(out.Fraction.ToDouble(), c.fraction, 1e-6) << c.from;
        EXPECT_NEAR(out.Normal.X.ToDouble(), c.normal.X.ToDouble(), 1e-6) << c.from;
        EXPECT_NEAR(out.Normal.Y.ToDouble(), c.normal.Y.ToDouble(), 1e-6) << c.from;
    }
}

TEST(RayCastTest, ReflectedBeamLeavesTheMirrorItHit)
{
    World world;
    AddBox(world, BodyType::Static, P(5, 0), 0.2, 2, {0.5, 0, 1}, 0.785398); // mirror at 45 degrees
    AddBox(world, BodyType::Static, P(5, -8), 2, 0.2);                       // floor below it
    const PhysicsVector2 start = P(0, 0), end = P(10, 0);
    const RayCastHit first = world.RayCastClosest(start, end);
    ASSERT_TRUE(first);
    // The mirror's normal points down and left at 45 degrees, so the direction (10, 0) turns into
    // (0, -10). The length is kept, which lets the second ray reach the floor.
    const PhysicsVector2 reflected = Reflect(end - start, first.Normal);
    // This ray starts on the mirror's own surface. It works because a start on a face does not
    // count as a hit; otherwise the beam would stop at once on the mirror it had just left.
    const RayCastHit second = world.RayCastClosest(first.Point, first.Point + reflected);
    ASSERT_TRUE(second);
    EXPECT_NE(second.HitFixture, first.HitFixture);
    // The floor's top is at -8 + 0.2 = -7.8.
    EXPECT_NEAR(second.Point.Y.ToDouble(), -7.8, 1e-3);
    EXPECT_EQ(Reflect(P(1, -1), P(0, 1)), P(1, 1));
}

TEST(QueryTest, BoxQueryReportsOverlappingFixturesInCreationOrder)
{
    World world;
    // Created first but outside the box, so later it also shows that a moved body is found at its
    // new place.
    Body* far = AddBox(world, BodyType::Dynamic, P(10, 0), 0.5, 0.5);
    Body* b = AddBox(world, BodyType::Dynamic, P(1, 0), 0.5, 0.5);
    Body* a = AddBall(world, BodyType::Static, P(0, 0), 0.5);
    std::vector<Fixture*> found;
    world.QueryAABB(AABB(P(-1, -1), P(2, 1)), [&](Fixture* f) {
        found.push_back(f);
        // Returning true lets the query go on to the next fixture.
        return true;
    });
    ASSERT_EQ(found.size(), 2u);
    // The box was created before the ball, so it comes first even though the ball is at the middle
    // of the world.
    EXPECT_EQ(found[0]->GetBody(), b);
    EXPECT_EQ(found[1]->GetBody(), a);
    // A set-transform is seen by the very next query.
    far->SetTransform(P(0.5, 0.5), FixedNumber::Zero);
    // The vector still holds two fixtures from before. A size of 3 and not 5 shows that this
    // overload replaces the contents and does not append.
    world.QueryAABB(AABB(P(-1, -1), P(2, 1)), found);
    EXPECT_EQ(found.size(), 3u);
}

TEST(ContactTest, ListsFollowCreationOrderAndManifoldsTurnTowardABody)
{
    World world;
    Body* ground = AddGround(world);
    // The boxes are created from right to left, at x = 3, 1, -1 and -3, so an order by position
    // would come out reversed and be noticed. They stand 2 apart and are 1 wide, so each touches
    // just the ground.
    std::vector<Body*> boxes;
    for (int i = 0; i < 4; ++i)
        boxes.push_back(AddBox(world, BodyType::Dynamic, P(3 - 2 * i, 0.49), 0.5, 0.5));
    Simulate(world, 2);
    ASSERT_EQ(ground->Contacts().size(), 4u);
    for (size_t i = 1; i < ground->Contacts().size(); ++i)
        EXPECT_LT(ground->Contacts()[i - 1]->Sequence(), ground->Contacts()[i]->Sequence());
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(ground->Contacts()[i]->GetOther(ground), boxes[i]);
    for (const Contact* c : boxes[0]->Contacts()) {
        ASSERT_TRUE(c->IsTouching());
        EXPECT_TRUE(c->IsEnabled());
        EXPECT_FALSE(c->IsSensor());
        // The normal points toward the body that is passed in: up for the box lying on top, down
        // for the ground. Callers need not know which of the two is body A.
        const WorldManifold towardBox = c->GetWorldManifold(boxes[0]);
        const WorldManifold towardGround = c->GetWorldManifold(ground);
        EXPECT_NEAR(towardBox.Normal.Y.ToDouble(), 1, 1e-6);
        EXPECT_NEAR(towardGround.Normal.Y.ToDouble(), -1, 1e-6);
        ASSERT_EQ(towardBox.PointCount, 2);
        EXPECT_NEAR(towardBox.Points[0].Y.ToDouble(), 0, 0.02);
    }
}

TEST(ContactTest, WorldNormalIsTheWorldManifoldsNormalBitForBit)
{
    // Every manifold kind, on turned bodies: balls on balls, boxes on boxes, balls on boxes and
    // boxes on balls, so both faces and circles give the normal.
    World world;
    AddGround(world);
    AddBall(world, BodyType::Dynamic, P(-6, 0.5), 0.5);
    AddBall(world, BodyType::Dynamic, P(-6.2, 1.6), 0.6);
    AddBox(world, BodyType::Dynamic, P(-2, 0.5), 0.5, 0.5, {}, 0.3);
    AddBox(world, BodyType::Dynamic, P(-2.3, 1.7), 0.4, 0.3, {}, -0.7);
    AddBox(world, BodyType::Static, P(3, 0.5), 0.5, 0.5, {}, 0.2);
    AddBall(world, BodyType::Dynamic, P(3.1, 1.5), 0.5);
    AddBall(world, BodyType::Static, P(7, 0.5), 0.5);
    AddBox(world, BodyType::Dynamic, P(7.2, 1.6), 0.5, 0.4, {}, 0.4);
    // One flag for each manifold kind, indexed by the enum's value.
    bool seen[3] = {};
    for (int tick = 0; tick < 40; ++tick) {
        world.Step(Tick);
        for (const Contact* c : world.Contacts()) {
            if (c->IsTouching())
                seen[static_cast<int>(c->GetManifold().Type)] = true;
            // With null the normal keeps the manifold's own direction. Asking for either body as
            // well covers the case where it has to be turned round.
            for (const Body* toward : {static_cast<const Body*>(nullptr), static_cast<const Body*>(c->GetBodyA()),
                                       static_cast<const Body*>(c->GetBodyB())})
                ASSERT_EQ(c->GetWorldNormal(toward), c->GetWorldManifold(toward).Normal)
                    << "tick " << tick << " kind " << static_cast<int>(c->GetManifold().Type);
        }
    }
    // Without these checks the loop could pass although one kind of manifold never came up.
    EXPECT_TRUE(seen[static_cast<int>(Manifold::Kind::Circles)]);
    EXPECT_TRUE(seen[static_cast<int>(Manifold::Kind::FaceA)]);
    EXPECT_TRUE(seen[static_cast<int>(Manifold::Kind::FaceB)]);
}

// A caller may keep a query's result for as long as the stamp stays equal. A stamp that misses a
// change would leave an outdated result in use, and one that moves for nothing would cost a new
// query, so the cases test both directions.
TEST(QueryStampTest, ChangesExactlyWhenAQueryCouldFindOtherFixturesOrFlags)
{
    struct Case {
        const char* what;
        std::function<void(World&, Body* still, Body* crate)> change;
        bool changes;
    };
    // The broad phase keeps boxes somewhat larger than the shapes. A shift of 0.05 with a slight
    // turn stays within that margin and leaves the stamp alone, while a shift of 0.5 leaves it.
    const Case cases[] = {
        {"nothing", [](World&, Body*, Body*) {}, false},
        {"a move inside the fattened box", [](World&, Body*, Body* c) { c->SetTransform(P(5.05, 3), N(0.02)); }, false},
        {"a resting world stepped", [](World& w, Body*, Body*) { Simulate(w, 3); }, false},
        {"a sensor flag set as it was", [](World&, Body* s, Body*) { s->Fixtures()[0]->SetSensor(false); }, false},
        {"a move out of the fattened box", [](World&, Body*, Body* c) { c->SetTransform(P(5.5, 3), N(0)); }, true},
        {"a new fixture", [](World& w, Body*, Body*) { AddBall(w, BodyType::Static, P(-8, 2), 0.5); }, true},
        {"a removed body", [](World& w, Body*, Body* c) { w.DestroyBody(c); }, true},
        {"a sensor flag", [](World&, Body* s, Body*) { s->Fixtures()[0]->SetSensor(true); }, true},
        {"a category", [](World&, Body* s, Body*) { s->Fixtures()[0]->SetCategoryBits(RayTransparentCategory); }, true},
        {"a mask", [](World&, Body* s, Body*) { s->Fixtures()[0]->SetMaskBits(2); }, true},
    };
    for (const Case& c : cases) {
        World world;
        AddGround(world);
        Body* still = AddBox(world, BodyType::Static, P(-3, 1), 0.5, 0.5);
        // Kinematic and without velocity, so gravity does not move it and the case's own change is
        // the one that counts.
        Body* crate = AddBox(world, BodyType::Kinematic, P(5, 3), 0.5, 0.5);
        // Two steps come first, so that whatever the first steps change after setup is over before
        // the stamp is read.
        Simulate(world, 2);
        const uint64_t before = world.QueryStamp();
        c.change(world, still, crate);
        EXPECT_EQ(world.QueryStamp() != before, c.changes) << c.what;
    }
    World a, b;
    // If new worlds started from the same stamp, a result kept from one could pass as current in
    // another.
    EXPECT_NE(a.QueryStamp(), b.QueryStamp()) << "two worlds never share a stamp";
}

TEST(QueryStampTest, BoxChangedSinceNamesTheChangesThatTouchTheBox)
{
    // A box 0.2 wide around a point, small enough to lie inside a body of size 1 placed there.
    auto around = [](double x, double y) { return AABB{P(x - 0.1, y - 0.1), P(x + 0.1, y + 0.1)}; };
    // None of the listed changes comes near this place, so it must stay unchanged in every case.
    const AABB far = around(-30, 30);
    struct Case {
        const char* what;
        std::function<void(World&, Body* still, Body* crate)> change;
        // The places where a query could now give another answer. A move has two: the old one,
        // where the crate is gone, and the new one, where it has appeared.
        std::vector<AABB> touched;
    };
    const Case cases[] = {
        {"nothing", [](World&, Body*, Body*) {}, {}},
        {"a move inside the fattened box", [](World&, Body*, Body* c) { c->SetTransform(P(5.05, 3), N(0)); }, {}},
        {"a move out of the fattened box",
         [](World&, Body*, Body* c) { c->SetTransform(P(8, 3), N(0)); },
         {around(5, 3), around(8, 3)}},
        {"a new fixture", [](World& w, Body*, Body*) { AddBall(w, BodyType::Static, P(-8, 2), 0.5); }, {around(-8, 2)}},
        {"a removed body", [](World& w, Body*, Body* c) { w.DestroyBody(c); }, {around(5, 3)}},
        {"a sensor flag", [](World&, Body* s, Body*) { s->Fixtures()[0]->SetSensor(true); }, {around(-3, 1)}},
        {"a category",
         [](World&, Body* s, Body*) { s->Fixtures()[0]->SetCategoryBits(RayTransparentCategory); },
         {around(-3, 1)}},
    };
    for (const Case& c : cases) {
        World world;
        // The ground is lowered so that it stays clear of the small boxes being asked about.
        AddGround(world, -5);
        Body* still = AddBox(world, BodyType::Static, P(-3, 1), 0.5, 0.5);
        Body* crate = AddBox(world, BodyType::Kinematic, P(5, 3), 0.5, 0.5);
        const uint64_t before = world.QueryStamp();
        c.change(world, still, crate);
        EXPECT_FALSE(world.BoxChangedSince(before, far)) << c.what;
        // Nothing can have changed since the present stamp, not even at the crate's old place.
        EXPECT_FALSE(world.BoxChangedSince(world.QueryStamp(), around(5, 3))) << c.what;
        for (const AABB& box : c.touched)
            EXPECT_TRUE(world.BoxChangedSince(before, box)) << c.what;
        // A case that lists no places must also leave the crate's surroundings unchanged, not just
        // the far corner.
        if (c.touched.empty()) {
            EXPECT_FALSE(world.BoxChangedSince(before, around(5, 3))) << c.what;
        }
    }

    // Stamps the kept changes do not reach back to tell nothing.
    uint64_t ofAWorldGone = 0;
    {
        World gone;
        AddBox(gone, BodyType::Kinematic, P(5, 3), 0.5, 0.5);
        // The number outlives its world, as a stamp held by a caller would.
        ofAWorldGone = gone.QueryStamp();
    }
    World world;
    Body* crate = AddBox(world, BodyType::Kinematic, P(5, 3), 0.5, 0.5);
    // When the world cannot tell, it answers true. Saying changed for nothing costs a new query,
    // whereas a wrong no would keep an outdated result.
    EXPECT_TRUE(world.BoxChangedSince(ofAWorldGone, far)) << "a stamp of a world built before";
    const uint64_t old = world.QueryStamp();
    // Enough moves to push the oldest changes out of the record. They run along y = 3, so none
    // touches the far box at y = 30.
    for (int i = 0; i < 500; ++i)
        crate->SetTransform(P(5 + i, 3), N(0));
    // The answer is true because the record no longer reaches back that far, not because something
    // changed there.
    EXPECT_TRUE(world.BoxChangedSince(old, far)) << "a stamp older than every kept change";
    // A current stamp still gets an exact answer, so the long history has not made the world say
    // changed to everything.
    EXPECT_FALSE(world.BoxChangedSince(world.QueryStamp(), far));
}

TEST(FilterTest, CollisionNeedsBothCategoriesInTheOtherMask)
{
    struct Case {
        Filter a, b;
        bool collide;
    };
    // Each side's category must be in the other's mask. 0x7FFFF7FF lacks the bit 2048 and
    // 2147482623 lacks 1024, so ground and lever refuse each other. In the last case the first
    // mask accepts everything, but 0xFFFFFFFB lacks 4, and one refusal is enough.
    const Case cases[] = {
        {{1, 0xFFFFFFFF}, {1, 0xFFFFFFFF}, true},
        {{1024, 0x7FFFF7FF}, {2048, 2147482623}, false}, // ground and a lever
        {{1024, 0x7FFFF7FF}, {1, 0xFFFFFFFF}, true},     // ground and a character
        {{2048, 2147480575}, {2048, 2147482623}, false}, // platform and lever
        {{2048, 2147482623}, {1, 0xFFFFFFFF}, true},
        {{4, 0xFFFFFFFF}, {1, 0xFFFFFFFB}, false}, // one-sided mask refuses
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Filter::ShouldCollide(c.a, c.b), c.collide);
        World world;
        AddBox(world, BodyType::Static, P(0, 0), 2, 0.5, {0.5, 0, 1, false, c.a});
        Body* box = AddBox(world, BodyType::Dynamic, P(0, 1), 0.4, 0.4, {0.5, 0, 1, false, c.b});
        // The rule is checked once as a plain function and once through a simulated world, so a
        // world that failed to apply it would be noticed.
        Simulate(world, 30);
        // The lower box ends at 0.5, so a box that lands on it rests with its centre near 0.5 +
        // 0.4 = 0.9. One that falls through is far below 0.5 after 30 ticks.
        EXPECT_EQ(box->Position().Y > N(0.5), c.collide) << c.a.CategoryBits << " " << c.b.CategoryBits;
    }
}

TEST(FilterTest, RefilteringTakesEffectBeforeTheNextStep)
{
    World world;
    AddBox(world, BodyType::Static, P(0, 0), 2, 0.5);
    Body* box = AddBox(world, BodyType::Dynamic, P(0, 1), 0.4, 0.4);
    Simulate(world, 20);
    // The box must be lying on the other one, near 0.9, or its fall below would prove nothing
    // about the new mask.
    ASSERT_GT(box->Position().Y, N(0.8));
    // An empty mask refuses every category, so the contact that carries the box has to end
    // although neither body was moved.
    box->Fixtures()[0]->SetMaskBits(0);
    Simulate(world, 20);
    EXPECT_LT(box->Position().Y, N(0));
    EXPECT_TRUE(box->Contacts().empty());
}

TEST(BodyTest, SensorSwitchMarksOnlyExistingFixtures)
{
    World world;
    Body* body = AddBox(world, BodyType::Dynamic, P(0, 0), 0.5, 0.5);
    body->SetSensor(true);
    EXPECT_TRUE(body->Fixtures()[0]->IsSensor());
    // The switch is applied to the fixtures present at the call and is not remembered by the body,
    // so a fixture added later starts solid.
    body->CreateFixture(CircleShape::Create(N(0.2)).Value(), FixedNumber::One);
    EXPECT_FALSE(body->Fixtures()[1]->IsSensor());
}

TEST(BodyTest, UserLinksAndDescription)
{
    // The world is declared before the linked objects and so is destroyed after them. The links
    // are plain pointers that the body does not own.
    World world;
    Body* body = AddBall(world, BodyType::Dynamic, P(1, 2), 0.5);
    struct Piece {
        int value = 7;
    } piece;
    struct Other {
    } other;
    body->SetUserData(UserData::Of(&piece));
    EXPECT_EQ(body->GetUserData().As<Piece>(), &piece);
    // The link remembers the type it was made from, and asking for another type gives null and not
    // a wrongly cast pointer.
    EXPECT_EQ(body->GetUserData().As<Other>(), nullptr);
    body->SetUserData("PhysicsBody Ground 16");
    EXPECT_EQ(body->GetUserData().Text(), "PhysicsBody Ground 16");
    // User data holds either an object or a text, so setting the text has dropped the link to the
    // piece.
    EXPECT_EQ(body->GetUserData().As<Piece>(), nullptr);
    body->SetUserPhysicsBodyComponent(ObjectRef::Of(&other));
    // This link is separate from the user data and is not affected by what was stored there.
    EXPECT_EQ(body->UserPhysicsBodyComponent().As<Other>(), &other);
    body->SetUserTag("Player");
    EXPECT_EQ(body->UserTag(), "Player");
    const std::string text = body->Describe();
    EXPECT_NE(text.find("Dynamic"), std::string::npos);
    EXPECT_NE(text.find("(1, 2)"), std::string::npos);
    EXPECT_NE(text.find("PhysicsBody Ground 16"), std::string::npos);
}

TEST(BodyTest, ForcesAndImpulsesActAtTheCentreOfMass)
{
    World world(WorldSettings{{}, 8, 3, false});
    Body* body = AddBox(world, BodyType::Dynamic, P(0, 0), 0.5, 0.5); // mass 1
    body->ApplyLinearImpulseToCenter(P(0, 1));
    // An impulse changes the velocity at once, without a step: 1 / mass 1 = 1.
    EXPECT_EQ(body->LinearVelocity(), P(0, 1));
    body->ApplyForceToCenter(P(30, 0));
    world.Step(Tick);
    // A force acts through the step: 30 / mass 1 * Tick = 1, so a tick is 1/30 of a second.
    EXPECT_NEAR(body->LinearVelocity().X.ToDouble(), 1.0, 1e-6);
    // A force through the centre has no lever arm, so it must not turn the body at all.
    EXPECT_EQ(body->AngularVelocity(), FixedNumber::Zero);
    world.Step(Tick); // forces are cleared after a step
    EXPECT_NEAR(body->LinearVelocity().X.ToDouble(), 1.0, 1e-6);
    body->SetFixedRotation(true);
    body->ApplyAngularImpulse(N(5));
    // A body with fixed rotation takes no angular impulse, so 5 has no effect.
    EXPECT_EQ(body->AngularVelocity(), FixedNumber::Zero);
}

TEST(WorldTest, ChecksumIsFnv1aOverRawStateInCreationOrder)
{
    World empty;
    // An empty world feeds nothing into the hash, so the start value comes out unchanged.
    EXPECT_EQ(empty.ChecksumText(), "cbf29ce484222325"); // FNV-1a offset basis
    auto build = [] {
        auto world = std::make_unique<World>();
        AddGround(*world);
        AddBox(*world, BodyType::Dynamic, P(0, 3), 0.5, 0.5);
        AddBall(*world, BodyType::Dynamic, P(0.3, 5), 0.5);
        return world;
    };
    auto a = build(), b = build();
    Simulate(*a, 100);
    Simulate(*b, 100);
    EXPECT_EQ(a->Checksum(), b->Checksum());
    // The 64 bits are written as hexadecimal digits of 4 bits each, so 64 / 4 = 16 characters.
    EXPECT_EQ(a->ChecksumText().size(), 16u);
    // Body 2 is the ball, after the ground and the box. One raw unit is the smallest change a
    // fixed-point number can have, and even that must show in the checksum.
    b->Bodies()[2]->SetLinearVelocity(b->Bodies()[2]->LinearVelocity() + PhysicsVector2(FixedNumber::FromRaw(1), {}));
    EXPECT_NE(a->Checksum(), b->Checksum());
}

} // namespace
} // namespace Brenso::Physics::Testing

namespace Brenso::Physics::Testing {
namespace {

TEST(QueryTest, QueriesFromInsideACallbackKeepTheOuterResults)
{
    World world;
    // The boxes stand at x = 0, 2, 4, 6 and 8, all within the outer query, while the inner one,
    // ending at x = 1, reaches just the first.
    for (int i = 0; i < 5; ++i)
        AddBox(world, BodyType::Static, P(i * 2.0, 0), 0.5, 0.5);
    int outer = 0;
    world.QueryAABB(AABB(P(-1, -1), P(9, 1)), [&](Fixture* f) {
        ++outer;
        // The ray runs from 3 above the box down to its centre and so must hit its top. The outer
        // query is still walking its results, which neither this ray nor the inner query may
        // overwrite.
        EXPECT_TRUE(world.RayCastClosest(f->GetBody()->Position() + P(0, 3), f->GetBody()->Position()));
        int inner = 0;
        // The comma expression counts the fixture and then returns true, so the query goes on.
        world.QueryAABB(AABB(P(-1, -1), P(1, 1)), [&](Fixture*) { return ++inner, true; });
        EXPECT_EQ(inner, 1);
        return true;
    });
    EXPECT_EQ(outer, 5);
}

// Counts what a debug view is asked to draw.
struct CountingDraw : DebugDraw {
    // Outlined and solid shapes share a counter, so the test does not depend on which of the two a
    // body is drawn with.
    int polygons = 0, circles = 0, segments = 0, points = 0, transforms = 0;
    void DrawPolygon(const PhysicsVector2*, int, const DebugColor&) override { ++polygons; }
    void DrawSolidPolygon(const PhysicsVector2*, int, const DebugColor&) override { ++polygons; }
    void DrawCircle(PhysicsVector2, FixedNumber, const DebugColor&) override { ++circles; }
    void DrawSolidCircle(PhysicsVector2, FixedNumber, PhysicsVector2, const DebugColor&) override { ++circles; }
    void DrawSegment(PhysicsVector2, PhysicsVector2, const DebugColor&) override { ++segments; }
    void DrawTransform(const PhysicsTransform&) override { ++transforms; }
    void DrawPoint(PhysicsVector2, float, const DebugColor&) override { ++points; }
};

TEST(DebugDrawTest, DrawsShapesJointsCentresAndContactPoints)
{
    World world;
    Body* ground = AddGround(world);
    // Placed exactly on the ground, so that it has its contact points after two steps. The ball
    // starts at y = 2 and is still in the air by then.
    Body* box = AddBox(world, BodyType::Dynamic, P(0, 0.5), 0.5, 0.5);
    Body* ball = AddBall(world, BodyType::Dynamic, P(3, 2), 0.5);
    JointFactory::CreateDistanceJoint(world, ground, ball, {}, {});
    Simulate(world, 2);
    CountingDraw draw;
    draw.SetFlags(DebugDraw::Shapes | DebugDraw::Joints | DebugDraw::CentersOfMass | DebugDraw::ContactPoints);
    world.DrawDebugData(draw);
    // The ground and the box are the polygons, and the ball is the circle.
    EXPECT_EQ(draw.polygons, 2);
    EXPECT_EQ(draw.circles, 1);
    EXPECT_EQ(draw.segments, 3);
    // One transform for the centre of mass of each body: ground, box and ball.
    EXPECT_EQ(draw.transforms, 3);
    EXPECT_EQ(draw.points, 2); // the box rests on two points
    (void)box;
}

TEST(StandaloneWorldTest, IsOneWorldUntilReset)
{
    World& first = StandaloneWorld::Get();
    // The body leaves a trace in the world. Without it, a world that was never reset would be just
    // as empty at the end.
    first.CreateBody({});
    EXPECT_EQ(&StandaloneWorld::Get(), &first);
    StandaloneWorld::Reset();
    // The world is fetched anew, because a reference taken before the reset must not be used after
    // it.
    EXPECT_TRUE(StandaloneWorld::Get().Bodies().empty());
}

} // namespace
} // namespace Brenso::Physics::Testing

namespace Brenso::Physics::Testing {
namespace {

TEST(QueryTest, BodiesDestroyedInsideACallbackLeaveBeforeTheNextStep)
{
    World world;
    for (int i = 0; i < 3; ++i)
        AddBox(world, BodyType::Dynamic, P(i * 2.0, 0), 0.5, 0.5);
    std::vector<Fixture*> seen;
    world.QueryAABB(AABB(P(-1, -1), P(5, 1)), [&](Fixture* f) {
        seen.push_back(f);
        // The loop runs over a copy of the list, so it does not depend on what DestroyBody does to
        // the world's own. The first callback destroys all three bodies and the later ones ask
        // again for the same bodies, which must be harmless.
        for (Body* b : std::vector<Body*>(world.Bodies()))
            world.DestroyBody(b);
        EXPECT_EQ(f->GetBody()->GetWorld(), &world); // still alive while the query runs
        return true;
    });
    // Bodies already marked for removal are still reported, so a callback can meet a fixture whose
    // body it has destroyed.
    EXPECT_EQ(seen.size(), 3u);
    // Removal waits even after the query has returned. The bodies stay in the list until the step
    // below takes them out.
    EXPECT_EQ(world.Bodies().size(), 3u);
    world.Step(Tick);
    EXPECT_TRUE(world.Bodies().empty());
}

} // namespace
} // namespace Brenso::Physics::Testing
