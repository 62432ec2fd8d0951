// WeldJoint: glues two bodies in the relative pose they had at creation.
#pragma once

#include "platform/physics/Joint.h"

namespace Brenso::Physics {

struct WeldJointDef {
    Body* BodyA = nullptr;
    Body* BodyB = nullptr;
    bool CollideConnected = false;
    PhysicsVector2 LocalAnchorA;
    PhysicsVector2 LocalAnchorB;
    FixedNumber ReferenceAngle;

    // Both local anchors from one world point; the reference angle from the current angles.
    void Initialize(Body* a, Body* b, PhysicsVector2 worldAnchor);
};

class WeldJoint final : public Joint {
public:
    PhysicsVector2 AnchorA() const override;
    PhysicsVector2 AnchorB() const override;
    PhysicsVector2 LocalAnchorA() const { return localAnchorA_; }
    PhysicsVector2 LocalAnchorB() const { return localAnchorB_; }
    void SetLocalAnchorB(PhysicsVector2 anchor) { localAnchorB_ = anchor; }
    FixedNumber ReferenceAngle() const { return referenceAngle_; }

private:
    friend class World;
    explicit WeldJoint(const WeldJointDef& def);
    void InitVelocityConstraints(const SolverData& data) override;
    void SolveVelocityConstraints(const SolverData& data) override;
    bool SolvePositionConstraints(const SolverData& data) override;

    PhysicsVector2 localAnchorA_, localAnchorB_;
    FixedNumber referenceAngle_;
    PhysicsVector2 impulse_;
    FixedNumber angularImpulse_;
    PhysicsVector2 rA_, rB_;
    FixedNumber angularMass_;
    FixedNumber k11_, k12_, k22_;
    FixedNumber n11_, n12_, n22_; // inverse of k
};

} // namespace Brenso::Physics
