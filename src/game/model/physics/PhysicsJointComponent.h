// PhysicsJointComponent: base of the joint components that turn a designer's joint description on
// a piece template into one engine joint. In a match the owning piece builds the joint from its
// set-up (InitJoint); with isInLockstep off the component builds it in the standalone world when
// its object starts. The base does the steps every kind shares: resolving the bodies, choosing the
// world, keeping the joint the kind made and removing it again; a kind only makes and configures.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/FieldSet.h"
#include "platform/engine/Ref.h"
#include "platform/physics/Joint.h"
#include "platform/physics/World.h"

namespace Brenso::Game::Model {

class PhysicsBodyComponent;

class PhysicsJointComponent : public Engine::Component {
public:
    Physics::Joint* baseJoint = nullptr;
    Engine::Ref<Engine::GameObject> ComponentA;
    Engine::Ref<Engine::GameObject> ComponentB;
    PhysicsBodyComponent* _BodyA = nullptr;
    PhysicsBodyComponent* _BodyB = nullptr;
    bool CollideConnected = false;
    bool isInLockstep = true;

    template <class Self> static void DescribeJoint(Engine::FieldSet<Self>& f)
    {
        f.Field("ComponentA", &PhysicsJointComponent::ComponentA)
            .Field("ComponentB", &PhysicsJointComponent::ComponentB)
            .Field("CollideConnected", &PhysicsJointComponent::CollideConnected)
            .Field("isInLockstep", &PhysicsJointComponent::isInLockstep);
    }

    void GetBodyComponent();
    // Builds the kind's joint once. While the component holds a joint a further call keeps it, so
    // a piece set up twice never ties its bodies twice; the setters change a built joint. Nothing
    // is built without both bodies or outside a world.
    virtual void InitJoint();
    // Takes the joint out of the world it was built in.
    virtual void RemoveJoint();
    void Start() override;

protected:
    // The world the joint goes into: the lockstep world, or the standalone one with isInLockstep
    // off; null outside a match in lockstep mode.
    virtual Physics::World* JointWorld() const;
    static Physics::World* LockstepWorld();
    // The kind's joint between the two bodies, configured from its fields and kept in its `joint`;
    // null when it cannot be made.
    virtual Physics::Joint* MakeJoint(Physics::World& world, Physics::Body& a, Physics::Body& b) = 0;
    // The kind's `joint`.
    virtual Physics::Joint* HeldJoint() const = 0;
    virtual void ForgetJoint() = 0;
    // Whether the joint is published in baseJoint (the pulley and the rope leave it empty).
    virtual bool PublishesBaseJoint() const { return true; }

private:
    Physics::World* createdIn_ = nullptr;
};

// The kind's engine joint, typed, in the field the pieces read.
template <class JointType> class TypedJointComponent : public PhysicsJointComponent {
public:
    JointType* joint = nullptr;

protected:
    Physics::Joint* HeldJoint() const final { return joint; }
    void ForgetJoint() final { joint = nullptr; }
};

} // namespace Brenso::Game::Model
