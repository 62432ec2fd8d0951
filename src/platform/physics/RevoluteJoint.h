// RevoluteJoint: a hinge at a common anchor, with an optional angle limit (radians, relative to
// the reference angle) and a motor of bounded torque.
#pragma once

#include "platform/physics/Joint.h"

namespace Brenso::Physics {

struct RevoluteJointDef {
    Body* BodyA = nullptr;
    Body* BodyB = nullptr;
    bool CollideConnected = false;
    PhysicsVector2 LocalAnchorA;
    PhysicsVector2 LocalAnchorB;
    FixedNumber ReferenceAngle; // angle of B minus angle of A at rest
    bool EnableLimit = false;
    FixedNumber LowerAngle;
    FixedNumber UpperAngle;
    bool EnableMotor = false;
    FixedNumber MotorSpeed;
    FixedNumber MaxMotorTorque;

    // Anchors from a world point; the reference angle from the bodies' current angles.
    void Initialize(Body* a, Body* b, PhysicsVector2 worldAnchor);
};

class RevoluteJoint final : public Joint {
public:
    PhysicsVector2 AnchorA() const override;
    PhysicsVector2 AnchorB() const override;
    PhysicsVector2 LocalAnchorA() const { return localAnchorA_; }
    PhysicsVector2 LocalAnchorB() const { return localAnchorB_; }
    void SetLocalAnchorB(PhysicsVector2 anchor) { localAnchorB_ = anchor; }
    FixedNumber ReferenceAngle() const { return referenceAngle_; }
    void SetReferenceAngle(FixedNumber angle) { referenceAngle_ = angle; }

    // Angle of B relative to A minus the reference angle, and its rate.
    FixedNumber JointAngle() const;
    FixedNumber JointSpeed() const;

    bool IsLimitEnabled() const { return enableLimit_; }
    void EnableLimit(bool enable);
    FixedNumber LowerLimit() const { return lower_; }
    FixedNumber UpperLimit() const { return upper_; }
    void SetLimits(FixedNumber lower, FixedNumber upper);
    void SetLowerLimit(FixedNumber lower) { SetLimits(lower, upper_); }
    void SetUpperLimit(FixedNumber upper) { SetLimits(lower_, upper); }

    bool IsMotorEnabled() const { return enableMotor_; }
    void EnableMotor(bool enable);
    FixedNumber MotorSpeed() const { return motorSpeed_; }
    void SetMotorSpeed(FixedNumber speed);
    FixedNumber MaxMotorTorque() const { return maxMotorTorque_; }
    void SetMaxMotorTorque(FixedNumber torque);

private:
    friend class World;
    explicit RevoluteJoint(const RevoluteJointDef& def);
    void InitVelocityConstraints(const SolverData& data) override;
    void SolveVelocityConstraints(const SolverData& data) override;
    bool SolvePositionConstraints(const SolverData& data) override;

    PhysicsVector2 localAnchorA_, localAnchorB_;
    FixedNumber referenceAngle_;
    bool enableLimit_, enableMotor_;
    FixedNumber lower_, upper_, motorSpeed_, maxMotorTorque_;
    PhysicsVector2 impulse_;
    FixedNumber motorImpulse_, lowerImpulse_, upperImpulse_;
    // Solver scratch.
    PhysicsVector2 rA_, rB_;
    FixedNumber axialMass_, angle_; // set up only while the motor or the limit is on
    FixedNumber n11_, n12_, n22_;   // inverse of the point constraint's mass matrix
};

} // namespace Brenso::Physics
