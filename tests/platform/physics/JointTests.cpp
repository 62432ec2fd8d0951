// Joints in small worlds: motors reach limits, limits hold under load, ropes and pulleys keep
// their lengths, welds keep their pose, collide-connected decides contact.
#include <gtest/gtest.h>

#include <numbers>
#include <utility>

#include "SmallWorlds.h"

namespace Brenso::Physics::Testing {
namespace {

// Builds small worlds with one joint type at a time, lets them run for some ticks and checks the
// joint's own readings against the bodies' poses. Results after a run are compared with a
// tolerance, since the solver approaches a limit or length step by step; stored settings and the
// two runs of the switching test are compared exactly. Joints come from JointFactory or from a
// definition given to the world, and both hand back a result that is false when the joint is
// refused, so it is checked or unwrapped before use.
TEST(RevoluteJointTest, MotorDrivesTheArmToItsLimitAndHolds)
{
    World world;
    // The ground's top is at -4, below anything the arm can reach, so it serves as the fixed side
    // of the hinge and never as an obstacle.
    Body* ground = AddBox(world, BodyType::Static, P(0, -5), 1, 1);
    Body* arm = AddBox(world, BodyType::Dynamic, P(1, 0), 1, 0.1);
    auto joint = JointFactory::CreateRevoluteJoint(world, ground, arm, P(-1, 0));
    ASSERT_TRUE(joint);
    RevoluteJoint* hinge = joint.Value();
    hinge->SetLimits(FixedNumber::Deg2Rad * -90, FixedNumber::Deg2Rad * 45);
    hinge->EnableLimit(true);
    hinge->SetMaxMotorTorque(N(400));
    hinge->SetMotorSpeed(N(3));
    hinge->EnableMotor(true);
    // At 3 radians a second, 45 degrees (0.785) takes about 0.26 seconds. The rest of the 90 ticks
    // shows that the arm stays at the stop while the motor keeps pushing.
    Simulate(world, 90);
    EXPECT_NEAR(hinge->JointAngle().ToDouble(), std::numbers::pi / 4, 0.03);
    EXPECT_NEAR(hinge->JointSpeed().ToDouble(), 0, 0.05);
    // The anchor stays on the hinge point.
    EXPECT_LT(PhysicsVector2::Distance(hinge->AnchorA(), hinge->AnchorB()), N(0.01));
    // The way back is 135 degrees, from the upper to the lower limit. It also shows that an arm
    // held at one limit is free to leave it in the other direction.
    hinge->SetMotorSpeed(N(-3));
    Simulate(world, 90);
    EXPECT_NEAR(hinge->JointAngle().ToDouble(), -std::numbers::pi / 2, 0.03);
}

// A motor or limit switched on between steps must act exactly like one that was on all along
// without effect (no torque, limits far away) and then got its settings: the solver may set up
// their terms only while they are on, never from an earlier step.
TEST(RevoluteJointTest, MotorOrLimitSwitchedOnActsLikeOneThatWasOnAllAlong)
{
    struct Case {
        const char* name;
        bool motor;
        bool limit;
    };
    const Case cases[] = {{"motor", true, false}, {"limit", false, true}, {"both", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each call builds its own world, so the two runs differ in nothing but whether the motor
        // or limit was on during the first 20 ticks.
        auto swing = [&](bool onFromStart) {
            World world;
            Body* ground = AddBox(world, BodyType::Static, P(0, -5), 1, 1);
            Body* arm = AddBox(world, BodyType::Dynamic, P(1, 0), 1, 0.1);
            RevoluteJoint* hinge = JointFactory::CreateRevoluteJoint(world, ground, arm, P(-1, 0)).Value();
            if (onFromStart) {
                // 100 radians is about 16 turns either way, far out of reach in 20 ticks, so this
                // limit is on without ever acting.
                hinge->SetLimits(N(-100), N(100));
                hinge->EnableLimit(c.limit);
                hinge->EnableMotor(c.motor);
            }
            Simulate(world, 20); // the arm swings down freely
            hinge->SetLimits(N(-1.2), N(-0.3));
            hinge->EnableLimit(c.limit);
            hinge->SetMotorSpeed(N(-2));
            hinge->SetMaxMotorTorque(N(50));
            hinge->EnableMotor(c.motor);
            Simulate(world, 40);
            // Two runs that both ignored the limit would also agree with each other, so the
            // limit's effect is checked by itself. The bounds are the limits -1.2 and -0.3 with
            // 0.05 of room.
            if (c.limit) {
                EXPECT_GT(hinge->JointAngle(), N(-1.25));
                EXPECT_LT(hinge->JointAngle(), N(-0.25));
            }
            // Values are returned and not the body, because the world and its bodies end with this
            // call.
            return std::pair{arm->Position(), arm->Angle()};
        };
        const auto [allAlongPosition, allAlongAngle] = swing(true);
        const auto [switchedPosition, switchedAngle] = swing(false);
        // Raw values are compared, so a difference in the last bit, such as a small impulse
        // carried over from an earlier step, fails the test.
        EXPECT_EQ(switchedPosition.X.Raw(), allAlongPosition.X.Raw());
        EXPECT_EQ(switchedPosition.Y.Raw(), allAlongPosition.Y.Raw());
        EXPECT_EQ(switchedAngle.Raw(), allAlongAngle.Raw());
    }
}

TEST(RevoluteJointTest, ReferenceAngleAndWritableAnchor)
{
    World world;
    Body* ground = AddBox(world, BodyType::Static, P(0, 0), 0.5, 0.5);
    Body* wheel = AddBall(world, BodyType::Dynamic, P(0, 3), 0.5);
    RevoluteJointDef def;
    def.Initialize(ground, wheel, P(0, 3));
    // Set after Initialize, so that this value has the last word. Both bodies stand at angle 0, so
    // the joint reads 0 - 0 - 0.5 = -0.5.
    def.ReferenceAngle = N(0.5);
    auto joint = world.CreateJoint(def);
    ASSERT_TRUE(joint);
    EXPECT_NEAR(joint.Value()->JointAngle().ToDouble(), -0.5, 1e-6);
    joint.Value()->SetLocalAnchorB(P(0.25, 0));
    EXPECT_EQ(joint.Value()->LocalAnchorB(), P(0.25, 0));
}

TEST(PrismaticJointTest, LimitHoldsUnderLoadAndReversedLimitsAreOrdered)
{
    World world;
    Body* ground = AddBox(world, BodyType::Static, P(0, -2), 1, 0.1);
    Body* plate = AddBox(world, BodyType::Dynamic, P(0, 0), 0.5, 0.1);
    // Its mass is 0.8 * 0.8 * 20 = 12.8. The motor's greatest force of 10 could speed that up by
    // just 0.78, far too little to lift it against gravity.
    AddBox(world, BodyType::Dynamic, P(0, 0.6), 0.4, 0.4, {0.5, 0, 20});                // heavy load on the plate
    auto joint = JointFactory::CreatePrismaticJoint(world, ground, plate, {}, P(0, 3)); // not normalised
    ASSERT_TRUE(joint);
    PrismaticJoint* slider = joint.Value();
    // The axis went in with length 3. Left at that, translations and limits along it would be
    // scaled by 3.
    EXPECT_NEAR(slider->LocalAxisA().Length().ToDouble(), 1, 1e-6);
    slider->SetLimits(N(0.2), N(-0.3)); // given upside down
    EXPECT_EQ(slider->LowerLimit(), N(-0.3));
    EXPECT_EQ(slider->UpperLimit(), N(0.2));
    slider->EnableLimit(true);
    slider->SetMaxMotorForce(N(10));
    slider->SetMotorSpeed(N(1));
    slider->EnableMotor(true);
    Simulate(world, 120);
    // The motor pushes up and loses, so the plate ends on the lower limit. Had the limits been
    // kept upside down, -0.3 would not be the resting place.
    EXPECT_NEAR(slider->JointTranslation().ToDouble(), -0.3, 0.02);
    EXPECT_NEAR(plate->Position().X.ToDouble(), 0, 0.01);
    // A zero axis has no direction to slide along and cannot be normalised.
    EXPECT_FALSE(JointFactory::CreatePrismaticJoint(world, ground, plate, {}, {}));
}

TEST(PulleyJointTest, KeepsItsTotalLengthAndTwoIdenticalPulleysStayStable)
{
    for (int pulleys = 1; pulleys <= 2; ++pulleys) {
        World world;
        Body* left = AddBox(world, BodyType::Dynamic, P(-2, 0), 0.5, 0.5, {0.5, 0, 1});
        Body* right = AddBox(world, BodyType::Dynamic, P(2, 1), 0.5, 0.5, {0.5, 0, 1.2});
        PulleyJoint* pulley = nullptr;
        // The pulleys are identical, so it does not matter that the last one is the one measured.
        // Two of them constrain the same motion twice, which could make a solver overcorrect.
        for (int i = 0; i < pulleys; ++i)
            pulley = JointFactory::CreatePulleyJoint(world, left, right, P(-2, 5), P(2, 5), {}, {}, FixedNumber::One)
                         .Value();
        const FixedNumber total = pulley->TotalLength();
        // The left body hangs 5 below its pulley point and the right one 4, and with a ratio of
        // one the total is 5 + 4 = 9.
        EXPECT_EQ(total, N(9));
        for (int tick = 0; tick < 60; ++tick) {
            world.Step(Tick);
            // The ratio is one, so the plain sum of both lengths is the quantity the joint keeps.
            const FixedNumber now = pulley->CurrentLengthA() + pulley->CurrentLengthB();
            ASSERT_NEAR(now.ToDouble(), total.ToDouble(), 0.02) << pulleys << " pulleys, tick " << tick;
        }
        // The heavier side went down, and nothing flew off.
        EXPECT_LT(right->Position().Y, N(0));
        EXPECT_LT(FixedNumber::Abs(left->LinearVelocity().Y), N(20));
    }
}

TEST(DistanceAndRopeJointTest, KeepTheirLengths)
{
    World world;
    Body* anchor = AddBox(world, BodyType::Static, P(0, 10), 0.1, 0.1);
    Body* rod = AddBall(world, BodyType::Dynamic, P(2, 10), 0.2);
    Body* spring = AddBall(world, BodyType::Dynamic, P(-2, 10), 0.2);
    Body* hanging = AddBall(world, BodyType::Dynamic, P(0, 8), 0.2);
    // No length is given: the joints take it from where the bodies stand, here 2 from the anchor.
    // The bodies must therefore be placed first.
    DistanceJoint* rigid = JointFactory::CreateDistanceJoint(world, anchor, rod, {}, {}).Value();
    DistanceJoint* soft = JointFactory::CreateDistanceJoint(world, anchor, spring, {}, {}).Value();
    soft->SetFrequency(N(60));
    soft->SetDampingRatio(N(0.5));
    RopeJoint* rope = JointFactory::CreateRopeJoint(world, anchor, hanging, {}, {}).Value();
    EXPECT_EQ(rigid->Length(), N(2));
    EXPECT_EQ(rope->MaxLength(), N(2));
    Simulate(world, 90);
    EXPECT_NEAR(PhysicsVector2::Distance(rod->Position(), anchor->Position()).ToDouble(), 2, 0.02);
    // The soft joint gives way like a spring, so it gets five times the tolerance of the rigid
    // one.
    EXPECT_NEAR(PhysicsVector2::Distance(spring->Position(), anchor->Position()).ToDouble(), 2, 0.1);
    // A rope limits the distance from above and may go slack, hence no lower bound.
    EXPECT_LE(rope->CurrentLength().ToDouble(), 2.02);
    rope->SetMaxLength(FixedNumber::Zero); // ignored: keeps its own length
    EXPECT_EQ(rope->MaxLength(), N(2));
}

TEST(WeldJointTest, KeepsTheRelativePose)
{
    World world;
    Body* arm = AddBox(world, BodyType::Dynamic, P(0, 5), 1, 0.1);
    Body* head = AddBox(world, BodyType::Dynamic, P(1.2, 5.3), 0.2, 0.4);
    // Turned before the weld is made, so the weld finds a relative angle of 0.3 and has to keep
    // it.
    head->SetAngle(N(0.3));
    // The head's place in the arm's own frame does not change when both fall or turn together,
    // which makes it comparable after the run.
    const PhysicsVector2 local = arm->LocalPoint(head->Position());
    WeldJoint* weld = JointFactory::CreateWeldJoint(world, arm, head, head->WorldPoint({})).Value();
    // The welded pair falls onto this ground, so the pose has to survive an impact as well as free
    // fall.
    AddGround(world);
    Simulate(world, 60);
    EXPECT_NEAR((head->Angle() - arm->Angle()).ToDouble(), 0.3, 0.02);
    EXPECT_LT(PhysicsVector2::Distance(arm->LocalPoint(head->Position()), local), N(0.03));
    EXPECT_LT(PhysicsVector2::Distance(weld->AnchorA(), weld->AnchorB()), N(0.03));
}

TEST(JointTest, CollideConnectedDecidesContactAndCanChange)
{
    World world;
    Body* a = AddBox(world, BodyType::Static, P(0, 0), 1, 1);
    // The lower box ends at y = 1 and this one starts at 0.5, so they overlap by 0.5 and would
    // touch at once if the joint did not forbid it.
    Body* b = AddBox(world, BodyType::Dynamic, P(0, 1.5), 1, 1);
    RevoluteJoint* joint = JointFactory::CreateRevoluteJoint(world, a, b, {}).Value();
    Simulate(world, 2);
    auto touching = [&] {
        for (const Contact* c : b->Contacts())
            if (c->IsTouching())
                return true;
        return false;
    };
    EXPECT_FALSE(touching());
    joint->SetCollideConnected(true);
    Simulate(world, 2);
    EXPECT_TRUE(touching());
    joint->SetCollideConnected(false);
    // One step must be enough to end a contact that already exists, not just to keep new ones from
    // forming.
    Simulate(world, 1);
    EXPECT_FALSE(touching());
    world.DestroyJoint(joint);
    // With the joint gone nothing holds the contact back, although collide-connected was off when
    // it was destroyed.
    Simulate(world, 2);
    EXPECT_TRUE(touching());
    EXPECT_TRUE(a->Joints().empty());
}

TEST(JointTest, BadDefinitionsAreRefused)
{
    World world, other;
    Body* a = AddBall(world, BodyType::Dynamic, P(0, 0), 1);
    Body* foreign = AddBall(other, BodyType::Dynamic, P(0, 0), 1);
    RevoluteJointDef same;
    same.BodyA = same.BodyB = a;
    // A refusal comes back as a result that tests false, so callers must check it before they use
    // the joint.
    EXPECT_FALSE(world.CreateJoint(same));
    WeldJointDef crossWorld;
    crossWorld.BodyA = a;
    crossWorld.BodyB = foreign;
    EXPECT_FALSE(world.CreateJoint(crossWorld));
    EXPECT_FALSE(JointFactory::CreatePulleyJoint(world, a, nullptr, {}, {}, {}, {}, FixedNumber::One));
    Body* b = AddBall(world, BodyType::Dynamic, P(3, 0), 1);
    EXPECT_FALSE(JointFactory::CreatePulleyJoint(world, a, b, {}, {}, {}, {}, FixedNumber::Zero));
}

} // namespace
} // namespace Brenso::Physics::Testing
