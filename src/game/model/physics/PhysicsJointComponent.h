// PhysicsJointComponent: base of the joint components that turn a designer's joint description on
// a piece template into one engine joint. In a match the owning piece builds the joint from its
// set-up (InitJoint); with isInLockstep off the component builds it in the standalone world when
// its object starts.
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
    virtual void InitJoint() { GetBodyComponent(); }
    virtual void RemoveJoint() { baseJoint = nullptr; }
    void Start() override;

protected:
    // The world the joint goes into; null outside a match in lockstep mode.
    Physics::World* JointWorld() const;
    Physics::World* createdIn_ = nullptr;
    // Both bodies built, or null.
    Physics::Body* BodyA() const;
    Physics::Body* BodyB() const;
};

} // namespace Brenso::Game::Model
