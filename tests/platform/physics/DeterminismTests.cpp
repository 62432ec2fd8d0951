// The canonical scenes replay to the same checksum, and keep moving (a frozen world would
// pass any checksum comparison). A step's velocity change is the full product whichever way the
// step takes to it.
#include <gtest/gtest.h>

#include "CanonicalScenes.h"
#include "SmallWorlds.h"

namespace Brenso::Physics::Testing {
namespace {

TEST(DeterminismTest, CanonicalScenesReplayBitForBit)
{
    for (const CanonicalScene& scene : CanonicalScenes()) {
        auto first = scene.Build();
        auto second = scene.Build();
        const uint64_t initial = first->Checksum();
        Simulate(*first, 200);
        Simulate(*second, 200);
        EXPECT_EQ(first->Checksum(), second->Checksum()) << scene.Name;
        EXPECT_NE(first->Checksum(), initial) << scene.Name;
    }
}

// The step takes short ways for plain gravity and no torque; every way must give the bits of
// v + (gravity * scale + force / mass) * dt and w + dt / inertia * torque.
TEST(DeterminismTest, VelocityChangeIsTheFullProductForEveryMixOfGravityForceAndTorque)
{
    struct Case {
        const char* name;
        double gravityScale;
        PhysicsVector2 force;
        double torque;
    };
    const Case cases[] = {{"plain gravity", 1, {}, 0}, {"half gravity", 0.5, {}, 0}, {"no gravity", 0, {}, 0},
                          {"force", 1, P(3, -2), 0},   {"torque", 1, {}, 5},         {"everything", 2, P(-1, 4), -3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        world.SetGravity(P(0.3, -9.81));
        Body* ball = AddBall(world, BodyType::Dynamic, P(0, 0), 0.5);
        ball->SetLinearVelocity(P(1.25, 0.5));
        ball->SetAngularVelocity(N(0.75));
        ball->SetGravityScale(N(c.gravityScale));
        if (c.force != PhysicsVector2{})
            ball->ApplyForceToCenter(c.force);
        if (c.torque != 0)
            ball->ApplyTorque(N(c.torque));
        // A ball about its centre: the body's own inverse mass and inertia.
        const FixedNumber invMass = FixedNumber::One / ball->Mass(), invInertia = FixedNumber::One / ball->Inertia();
        const PhysicsVector2 v =
            ball->LinearVelocity() + (world.Gravity() * N(c.gravityScale) + c.force * invMass) * Tick;
        const FixedNumber w = ball->AngularVelocity() + Tick * invInertia * N(c.torque);
        world.Step(Tick);
        EXPECT_EQ(ball->LinearVelocity().X.Raw(), v.X.Raw());
        EXPECT_EQ(ball->LinearVelocity().Y.Raw(), v.Y.Raw());
        EXPECT_EQ(ball->AngularVelocity().Raw(), w.Raw());
    }
}

} // namespace
} // namespace Brenso::Physics::Testing
