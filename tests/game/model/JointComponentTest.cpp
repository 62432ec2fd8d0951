// Joint components build their engine joints from the designer's values.
#include <gtest/gtest.h>

#include "game/model/physics/PhysicsBodyComponent.h"
#include "game/model/physics/PhysicsPrismaticJointComponent.h"
#include "game/model/physics/PhysicsRevoluteJointComponent.h"
#include "game/model/physics/PhysicsWeldJointComponent.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/StandaloneWorld.h"

using namespace Brenso;
using namespace Brenso::Game::Model;

namespace {
// Two bodies in the standalone world, B one unit to the right of A.
struct Pair {
    Engine::GameObject* a;
    Engine::GameObject* b;
};

Pair MakePair(Physics::BodyType typeB = Physics::BodyType::Dynamic)
{
    Physics::StandaloneWorld::Reset();
    Pair pair{Engine::GameObject::Create("A"), Engine::GameObject::Create("B")};
    pair.b->GetTransform().SetPosition({1.0f, 0.0f, 0.0f});
    for (Engine::GameObject* object : {pair.a, pair.b}) {
        auto* body = object->AddComponent<PhysicsBodyComponent>();
        body->isInLockstep = false;
        body->Type = object == pair.a ? Physics::BodyType::Static : typeB;
        body->Init();
    }
    return pair;
}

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
    EXPECT_EQ(hinge->joint->LowerLimit(), FixedNumber::FromFloat(-90.0f) * FixedNumber::Deg2Rad);
    EXPECT_EQ(hinge->joint->UpperLimit(), FixedNumber::FromFloat(90.0f) * FixedNumber::Deg2Rad);
    EXPECT_EQ(hinge->joint->MaxMotorTorque(), FixedNumber::FromInt(400));
    EXPECT_FALSE(hinge->joint->IsLimitEnabled());
}

TEST(JointComponents, MissingBodyLeavesNoJoint)
{
    const Pair pair = MakePair();
    auto* hinge = JointOn<PhysicsRevoluteJointComponent>(pair);
    hinge->ComponentA = {};
    hinge->InitJoint();
    EXPECT_EQ(hinge->joint, nullptr);
}

TEST(JointComponents, PrismaticMotorSpeedNeedsABuiltJoint)
{
    const Pair pair = MakePair();
    auto* slider = JointOn<PhysicsPrismaticJointComponent>(pair);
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
    for (int i = 0; i < 30; ++i)
        world.Step(FixedNumber::FromFloat(1.0f / 30.0f));
    const Physics::Body* b = pair.b->GetComponent<PhysicsBodyComponent>()->body;
    EXPECT_NEAR(b->Position().X.ToDouble(), 1.0, 0.01);
    EXPECT_NEAR(b->Position().Y.ToDouble(), 0.0, 0.01) << "held up against gravity by the weld";
}
