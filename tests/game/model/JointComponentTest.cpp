// Joint components build their engine joints from the designer's values, once each.
#include <gtest/gtest.h>

#include "game/model/physics/PhysicsBodyComponent.h"
#include "game/model/physics/PhysicsDistanceJointComponent.h"
#include "game/model/physics/PhysicsPrismaticJointComponent.h"
#include "game/model/physics/PhysicsPulleyJointComponent.h"
#include "game/model/physics/PhysicsRevoluteJointComponent.h"
#include "game/model/physics/PhysicsRopeComponent.h"
#include "game/model/physics/PhysicsWeldJointComponent.h"
#include "platform/engine/GameObject.h"
#include "platform/lockstep/LockstepPhysicsManager.h"
#include "platform/physics/StandaloneWorld.h"

using namespace Brenso;
using namespace Brenso::Game::Model;

namespace {
// Two bodies in the standalone world, B one unit to the right of A.
struct Pair {
    Engine::GameObject* a;
    Engine::GameObject* b;
};

// Resetting the standalone world first keeps bodies and joints of an earlier test out of this one.
// A is always static, so it serves as the fixed end of the joint, while typeB decides only how B
// moves.
Pair MakePair(Physics::BodyType typeB = Physics::BodyType::Dynamic)
{
    Physics::StandaloneWorld::Reset();
    Pair pair{Engine::GameObject::Create("A"), Engine::GameObject::Create("B")};
    pair.b->GetTransform().SetPosition({1.0f, 0.0f, 0.0f});
    for (Engine::GameObject* object : {pair.a, pair.b}) {
        auto* body = object->AddComponent<PhysicsBodyComponent>();
        // The world choice and the body type are set before Init, so that the body is built from
        // them. Left at its default, isInLockstep would not select the standalone world these
        // tests step.
        body->isInLockstep = false;
        body->Type = object == pair.a ? Physics::BodyType::Static : typeB;
        body->Init();
    }
    return pair;
}

// The joint component sits on B and refers to both bodies, but nothing is built yet. The caller
// runs InitJoint itself, which lets a test clear a reference or set a motor speed beforehand.
template <class Joint> Joint* JointOn(const Pair& pair)
{
    auto* joint = pair.b->AddComponent<Joint>();
    joint->isInLockstep = false;
    joint->ComponentA = Engine::MakeRef(pair.a);
    joint->ComponentB = Engine::MakeRef(pair.b);
    return joint;
}
} // namespace

TEST(JointComponents, RevoluteDefaultsGiveQuarterTurnLimitsAndTorque400)
{
    const Pair pair = MakePair();
    auto* hinge = JointOn<PhysicsRevoluteJointComponent>(pair);
    hinge->InitJoint();
    ASSERT_NE(hinge->joint, nullptr);
    EXPECT_EQ(hinge->baseJoint, hinge->joint);
    // The limits are given in degrees and the joint holds radians, so 90 becomes about 1.571. The
    // expected value goes through the same fixed-point multiplication, which is why an exact
    // comparison works here.
    EXPECT_EQ(hinge->joint->LowerLimit(), FixedNumber::FromFloat(-90.0f) * FixedNumber::Deg2Rad);
    EXPECT_EQ(hinge->joint->UpperLimit(), FixedNumber::FromFloat(90.0f) * FixedNumber::Deg2Rad);
    EXPECT_EQ(hinge->joint->MaxMotorTorque(), FixedNumber::FromInt(400));
    // The limits are stored in the joint even though they are not enforced by default.
    EXPECT_FALSE(hinge->joint->IsLimitEnabled());
}

TEST(JointComponents, MissingBodyLeavesNoJoint)
{
    const Pair pair = MakePair();
    auto* hinge = JointOn<PhysicsRevoluteJointComponent>(pair);
    // Clearing the reference after JointOn leaves B as the only end. InitJoint has to return
    // without building anything, and joint stays null.
    hinge->ComponentA = {};
    hinge->InitJoint();
    EXPECT_EQ(hinge->joint, nullptr);
}

TEST(JointComponents, PrismaticMotorSpeedNeedsABuiltJoint)
{
    const Pair pair = MakePair();
    auto* slider = JointOn<PhysicsPrismaticJointComponent>(pair);
    // Before InitJoint there is no joint to pass the speed to, so the call is dropped and the
    // field keeps 0. The same call after InitJoint reaches both the field and the joint.
    slider->SetMotorSpeed(3.0f);
    EXPECT_EQ(slider->motorSpeed, 0.0f) << "not stored without a joint";
    slider->InitJoint();
    ASSERT_NE(slider->joint, nullptr);
    slider->SetMotorSpeed(3.0f);
    EXPECT_EQ(slider->motorSpeed, 3.0f);
    EXPECT_EQ(slider->joint->MotorSpeed(), FixedNumber::FromInt(3));
}

TEST(JointComponents, WeldKeepsTheBodiesRelativePose)
{
    const Pair pair = MakePair();
    auto* weld = JointOn<PhysicsWeldJointComponent>(pair);
    weld->InitJoint();
    ASSERT_NE(weld->joint, nullptr);
    Physics::World& world = Physics::StandaloneWorld::Get();
    // Thirty steps of 1/30 make about one second of simulated time, long enough for an unheld
    // dynamic B to fall far beyond the 0.01 tolerance.
    for (int i = 0; i < 30; ++i)
        world.Step(FixedNumber::FromFloat(1.0f / 30.0f));
    const Physics::Body* b = pair.b->GetComponent<PhysicsBodyComponent>()->body;
    EXPECT_NEAR(b->Position().X.ToDouble(), 1.0, 0.01);
    EXPECT_NEAR(b->Position().Y.ToDouble(), 0.0, 0.01) << "held up against gravity by the weld";
}

namespace {
// Every kind as a piece sets it up in a match: both bodies in the lockstep world, the joint built
// only by explicit InitJoint calls.
struct KindCase {
    const char* name;
    // A plain function pointer, so that each kind can be attached through one signature whatever
    // its component type.
    PhysicsJointComponent* (*attach)(Engine::GameObject& a, Engine::GameObject& b);
    Physics::JointType type;
    // Whether InitJoint also stores the new joint in baseJoint. Where this is false, the test
    // expects baseJoint to stay null although the world holds the joint.
    bool publishesBaseJoint;
};

// Unlike JointOn, this leaves isInLockstep at its default, which puts the joint in the lockstep
// world. Returning the base type lets every instantiation fit KindCase::attach.
template <class Joint> PhysicsJointComponent* Attach(Engine::GameObject& a, Engine::GameObject& b)
{
    auto* joint = b.AddComponent<Joint>();
    joint->ComponentA = Engine::MakeRef(&a);
    joint->ComponentB = Engine::MakeRef(&b);
    return joint;
}

PhysicsJointComponent* AttachPulley(Engine::GameObject& a, Engine::GameObject& b)
{
    // The downcast is valid because Attach has just created exactly this component type.
    auto* pulley = static_cast<PhysicsPulleyJointComponent*>(Attach<PhysicsPulleyJointComponent>(a, b));
    Engine::GameObject* left = Engine::GameObject::Create("GroundA");
    Engine::GameObject* right = Engine::GameObject::Create("GroundB");
    // Each ground anchor hangs 3 units straight above its body, at x 0 and x 1, matching the
    // positions the test gives A and B.
    left->GetTransform().SetPosition({0.0f, 3.0f, 0.0f});
    right->GetTransform().SetPosition({1.0f, 3.0f, 0.0f});
    pulley->GroundAnchorA = Engine::MakeRef(left);
    pulley->GroundAnchorB = Engine::MakeRef(right);
    return pulley;
}

const KindCase Kinds[] = {
    {"revolute", Attach<PhysicsRevoluteJointComponent>, Physics::JointType::Revolute, true},
    {"prismatic", Attach<PhysicsPrismaticJointComponent>, Physics::JointType::Prismatic, true},
    {"distance", Attach<PhysicsDistanceJointComponent>, Physics::JointType::Distance, true},
    {"pulley", AttachPulley, Physics::JointType::Pulley, false},
    {"weld", Attach<PhysicsWeldJointComponent>, Physics::JointType::Weld, true},
    {"rope", Attach<PhysicsRopeComponent>, Physics::JointType::Rope, false},
};

// The test calls this while a manager's Scope is alive, so the body lands in the same world as the
// joint that later ties it.
Engine::GameObject* LockstepBody(const char* name, float x, Physics::BodyType type)
{
    Engine::GameObject* object = Engine::GameObject::Create(name);
    object->GetTransform().SetPosition({x, 0.0f, 0.0f});
    auto* body = object->AddComponent<PhysicsBodyComponent>();
    body->Type = type;
    body->Init();
    return object;
}
} // namespace

TEST(JointComponents, EveryKindBuildsOneJointHowEverOftenItIsSetUpAndRemovesIt)
{
    for (const KindCase& kind : Kinds) {
        SCOPED_TRACE(kind.name);
        // A fresh manager for each kind starts the joint count at zero. The scope is declared
        // after the manager and therefore ends before it is destroyed.
        Lockstep::LockstepPhysicsManager manager;
        Lockstep::LockstepPhysicsManager::Scope scope(&manager);
        const Physics::World& world = manager.World();
        Engine::GameObject* a = LockstepBody("A", 0.0f, Physics::BodyType::Static);
        Engine::GameObject* b = LockstepBody("B", 1.0f, Physics::BodyType::Dynamic);
        PhysicsJointComponent* component = kind.attach(*a, *b);

        component->InitJoint();
        // A fatal check, since calling front on an empty list would be undefined.
        ASSERT_EQ(world.Joints().size(), 1u);
        Physics::Joint* first = world.Joints().front();
        EXPECT_EQ(first->GetType(), kind.type);
        EXPECT_EQ(component->baseJoint, kind.publishesBaseJoint ? first : nullptr);

        component->InitJoint(); // a piece set up a second time
        ASSERT_EQ(world.Joints().size(), 1u) << "the bodies are tied once";
        // The same pointer shows that the second call kept the existing joint.
        EXPECT_EQ(world.Joints().front(), first);

        // After this call first may dangle, so it is not used again.
        component->RemoveJoint();
        EXPECT_TRUE(world.Joints().empty());
        EXPECT_EQ(component->baseJoint, nullptr);

        component->InitJoint(); // after a removal the joint can be built again
        EXPECT_EQ(world.Joints().size(), 1u);
    }
}
