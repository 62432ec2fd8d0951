// RopeJoint: the anchors may come closer but never further apart than a maximum length.
#pragma once

#include "platform/physics/Joint.h"

namespace Brenso::Physics {

struct RopeJointDef {
    Body* BodyA = nullptr;
    Body* BodyB = nullptr;
    bool CollideConnected = false;
    PhysicsVector2 LocalAnchorA;
    PhysicsVector2 LocalAnchorB;
    // Zero or less: the anchors' distance at creation.
    FixedNumber MaxLength;
};

class RopeJoint final : public Joint {
public:
    PhysicsVector2 AnchorA() const override;
    PhysicsVector2 AnchorB() const override;
    PhysicsVector2 LocalAnchorA() const { return localAnchorA_; }
    PhysicsVector2 LocalAnchorB() const { return localAnchorB_; }
    FixedNumber MaxLength() const { return maxLength_; }
    void SetMaxLength(FixedNumber length);
    FixedNumber CurrentLength() const;

private:
    friend class World;
    explicit RopeJoint(const RopeJointDef& def);
    void InitVelocityConstraints(const SolverData& data) override;
    void SolveVelocityConstraints(const SolverData& data) override;
    bool SolvePositionConstraints(const SolverData& data) override;

    PhysicsVector2 localAnchorA_, localAnchorB_;
    FixedNumber maxLength_, length_, impulse_, mass_;
    bool taut_ = false;
    PhysicsVector2 u_, rA_, rB_;
};

} // namespace Brenso::Physics
