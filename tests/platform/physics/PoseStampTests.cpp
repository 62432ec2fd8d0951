// A body's pose stamp moves exactly when its position or angle bits change, whoever wrote them:
// callers skip a pose copy on an equal stamp, so a write that leaves the stamp alone leaves a
// stale pose behind, and one that moves it for nothing costs a copy.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "SmallWorlds.h"

using namespace Brenso;
using namespace Brenso::Physics;
using namespace Brenso::Physics::Testing;

namespace {

struct Seen {
    PhysicsVector2 position;
    FixedNumber angle;
    std::uint32_t stamp;
};

std::vector<Seen> Look(const World& world)
{
    std::vector<Seen> seen;
    for (const Body* b : world.Bodies())
        seen.push_back({b->Position(), b->Angle(), b->PoseStamp()});
    return seen;
}

// Steps the world and checks after every step that each body's stamp moved just when its pose
// did. Returns how many body moves it saw.
int StepAndCheck(World& world, int ticks, const std::string& what)
{
    int moves = 0;
    for (int tick = 0; tick < ticks; ++tick) {
        const std::vector<Seen> before = Look(world);
        world.Step(Tick);
        const std::vector<Seen> after = Look(world);
        for (size_t i = 0; i < before.size(); ++i) {
            const bool moved = before[i].position != after[i].position || before[i].angle != after[i].angle;
            const bool stamped = before[i].stamp != after[i].stamp;
            EXPECT_EQ(moved, stamped) << what << ": body " << i << " at tick " << tick;
            moves += moved ? 1 : 0;
        }
    }
    return moves;
}

TEST(PoseStamp, StepsMoveItExactlyWhenThePoseChanges)
{
    const struct {
        const char* what;
        std::function<void(World&)> build;
    } cases[] = {
        // Falls, lands, comes to rest and sleeps: the write-back of a resting body moves nothing.
        {"box falling onto the ground",
         [](World& w) {
             AddGround(w);
             AddBox(w, BodyType::Dynamic, P(0, 2), 0.5, 0.5, {}, 0.3);
         }},
        {"pile of boxes and balls",
         [](World& w) {
             AddGround(w);
             for (int i = 0; i < 4; ++i)
                 AddBox(w, BodyType::Dynamic, P(0.3 * i, 0.5 + 1.1 * i), 0.5, 0.5);
             AddBall(w, BodyType::Dynamic, P(2, 3), 0.4);
         }},
        {"kinematic platform carrying a box",
         [](World& w) {
             Body* platform = AddBox(w, BodyType::Kinematic, P(0, 0), 2, 0.2);
             platform->SetLinearVelocity(P(1, 0));
             platform->SetAngularVelocity(N(0.2));
             AddBox(w, BodyType::Dynamic, P(0, 0.8), 0.3, 0.3);
         }},
        // So fast that only continuous collision stops it at the wall: its pose is written
        // once more after the island's write-back.
        {"ball shot at a thin wall",
         [](World& w) {
             AddBox(w, BodyType::Static, P(3, 0), 0.05, 3);
             Body* ball = AddBall(w, BodyType::Dynamic, P(0, 0), 0.1);
             ball->SetGravityScale(N(0));
             ball->SetLinearVelocity(P(100, 0));
         }},
    };
    for (const auto& c : cases) {
        World world;
        c.build(world);
        EXPECT_GT(StepAndCheck(world, 240, c.what), 0) << c.what;
    }
}

TEST(PoseStamp, ContinuousCollisionStopsTheBallAtTheWall)
{
    // The scene above reaches the continuous pass only while the ball ends at the wall.
    World world;
    AddBox(world, BodyType::Static, P(3, 0), 0.05, 3);
    Body* ball = AddBall(world, BodyType::Dynamic, P(0, 0), 0.1);
    ball->SetGravityScale(N(0));
    ball->SetLinearVelocity(P(100, 0));
    Simulate(world, 3);
    EXPECT_LT(ball->Position().X, N(3));
}

TEST(PoseStamp, SettersMoveItOnlyForANewPose)
{
    const struct {
        const char* what;
        std::function<void(Body&)> write;
        bool moves;
    } cases[] = {
        {"SetTransform to a new place", [](Body& b) { b.SetTransform(P(4, 5), b.Angle()); }, true},
        {"SetTransform to a new angle", [](Body& b) { b.SetTransform(b.Position(), N(1.25)); }, true},
        {"SetTransform to the same pose", [](Body& b) { b.SetTransform(b.Position(), b.Angle()); }, false},
        {"SetPosition to a new place", [](Body& b) { b.SetPosition(P(-1, 0.5)); }, true},
        {"SetPosition to the same place", [](Body& b) { b.SetPosition(b.Position()); }, false},
        {"SetAngle to a new angle", [](Body& b) { b.SetAngle(N(-0.5)); }, true},
        {"SetAngle to the same angle", [](Body& b) { b.SetAngle(b.Angle()); }, false},
        // Writes beside the pose leave it, and the stamp, alone.
        {"velocity, force and impulse",
         [](Body& b) {
             b.SetLinearVelocity(P(3, 1));
             b.SetAngularVelocity(N(2));
             b.ApplyForceToCenter(P(0, 10));
             b.ApplyLinearImpulse(P(1, 0), P(0, 1));
         },
         false},
        {"sleep and wake",
         [](Body& b) {
             b.SetAwake(false);
             b.SetAwake(true);
         },
         false},
        {"type, rotation lock and a new fixture (the centre of mass moves)",
         [](Body& b) {
             b.SetType(BodyType::Kinematic);
             b.SetType(BodyType::Dynamic);
             b.SetFixedRotation(true);
             const auto shape = CircleShape::Create(N(0.2), P(1, 0));
             b.CreateFixture(shape.Value(), N(2));
         },
         false},
    };
    for (const auto& c : cases) {
        World world;
        Body* body = AddBox(world, BodyType::Dynamic, P(1, 2), 0.5, 0.5, {}, 0.5);
        AddBox(world, BodyType::Static, P(9, 9), 1, 1); // a second body keeps its stamp throughout
        const Seen before = Look(world)[0];
        const std::uint32_t otherStamp = world.Bodies()[1]->PoseStamp();
        c.write(*body);
        EXPECT_EQ(body->PoseStamp() != before.stamp, c.moves) << c.what;
        EXPECT_EQ(world.Bodies()[1]->PoseStamp(), otherStamp) << c.what;
        const bool poseChanged = body->Position() != before.position || body->Angle() != before.angle;
        EXPECT_EQ(poseChanged, c.moves) << c.what << ": the case itself is wrong";
    }
}

} // namespace
