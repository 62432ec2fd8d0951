// PulleyJoint: a rope over two fixed ground anchors: lengthA + ratio * lengthB stays constant.
#pragma once

#include "platform/physics/Joint.h"

namespace Brenso::Physics {

struct PulleyJointDef {
    Body* BodyA = nullptr;
    Body* BodyB = nullptr;
    bool CollideConnected = true;
    PhysicsVector2 GroundAnchorA;
    PhysicsVector2 GroundAnchorB;
    PhysicsVector2 LocalAnchorA;
    PhysicsVector2 LocalAnchorB;
    FixedNumber LengthA;
    FixedNumber LengthB;
    FixedNumber Ratio = FixedNumber::One; // must be above zero

    // Lengths from the anchors' current positions.
    void Initialize(Body* a, Body* b, PhysicsVector2 groundA, PhysicsVector2 groundB, PhysicsVector2 worldAnchorA,
                    PhysicsVector2 worldAnchorB, FixedNumber ratio);
};

class PulleyJoint final : public Joint {
public:
    PhysicsVector2 AnchorA() const override;
    PhysicsVector2 AnchorB() const override;
    PhysicsVector2 GroundAnchorA() const { return groundAnchorA_; }
    PhysicsVector2 GroundAnchorB() const { return groundAnchorB_; }
    FixedNumber Ratio() const { return ratio_; }
    // Current rope lengths from each ground anchor.
    FixedNumber CurrentLengthA() const;
    FixedNumber CurrentLengthB() const;
    // lengthA + ratio * lengthB at creation.
    FixedNumber TotalLength() const { return constant_; }

private:
    friend class World;
    explicit PulleyJoint(const PulleyJointDef& def);
    void InitVelocityConstraints(const SolverData& data) override;
    void SolveVelocityConstraints(const SolverData& data) override;
    bool SolvePositionConstraints(const SolverData& data) override;

    PhysicsVector2 groundAnchorA_, groundAnchorB_, localAnchorA_, localAnchorB_;
    FixedNumber lengthA_, lengthB_, ratio_, constant_;
    FixedNumber impulse_, mass_;
    PhysicsVector2 uA_, uB_, rA_, rB_;
};

} // namespace Brenso::Physics
