// PrismaticJoint: B slides along an axis fixed in A, without turning relative to A; optional
// translation limit and a motor of bounded force.
#pragma once

#include "platform/physics/Joint.h"

namespace Brenso::Physics {

struct PrismaticJointDef {
    Body* BodyA = nullptr;
    Body* BodyB = nullptr;
    bool CollideConnected = false;
    PhysicsVector2 LocalAnchorA;
    PhysicsVector2 LocalAnchorB;
    PhysicsVector2 LocalAxisA{FixedNumber::One, FixedNumber::Zero}; // normalised on creation
    FixedNumber ReferenceAngle;
    bool EnableLimit = false;
    FixedNumber LowerTranslation;
    FixedNumber UpperTranslation;
    bool EnableMotor = false;
    FixedNumber MaxMotorForce;
    FixedNumber MotorSpeed;

    // Anchors from a world point, the axis from a world direction (normalised here).
    void Initialize(Body* a, Body* b, PhysicsVector2 worldAnchor, PhysicsVector2 worldAxis);
};

class PrismaticJoint final : public Joint {
public:
    PhysicsVector2 AnchorA() const override;
    PhysicsVector2 AnchorB() const override;
    PhysicsVector2 LocalAnchorA() const { return localAnchorA_; }
    PhysicsVector2 LocalAnchorB() const { return localAnchorB_; }
    PhysicsVector2 LocalAxisA() const { return localXAxisA_; }
    FixedNumber ReferenceAngle() const { return referenceAngle_; }

    FixedNumber JointTranslation() const;
    FixedNumber JointSpeed() const;

    bool IsLimitEnabled() const { return enableLimit_; }
    void EnableLimit(bool enable);
    FixedNumber LowerLimit() const { return lower_; }
    FixedNumber UpperLimit() const { return upper_; }
    // The two values in either order: the smaller is the lower limit.
    void SetLimits(FixedNumber lower, FixedNumber upper);

    bool IsMotorEnabled() const { return enableMotor_; }
    void EnableMotor(bool enable);
    FixedNumber MotorSpeed() const { return motorSpeed_; }
    void SetMotorSpeed(FixedNumber speed);
    FixedNumber MaxMotorForce() const { return maxMotorForce_; }
    void SetMaxMotorForce(FixedNumber force);

private:
    friend class World;
    explicit PrismaticJoint(const PrismaticJointDef& def);
    void InitVelocityConstraints(const SolverData& data) override;
    void SolveVelocityConstraints(const SolverData& data) override;
    bool SolvePositionConstraints(const SolverData& data) override;

    PhysicsVector2 localAnchorA_, localAnchorB_, localXAxisA_, localYAxisA_;
    FixedNumber referenceAngle_;
    bool enableLimit_, enableMotor_;
    FixedNumber lower_, upper_, maxMotorForce_, motorSpeed_;
    PhysicsVector2 impulse_; // perpendicular, angular
    FixedNumber motorImpulse_, lowerImpulse_, upperImpulse_;
    PhysicsVector2 axis_, perp_;
    FixedNumber s1_, s2_, a1_, a2_, axialMass_, translation_;
    FixedNumber k11_, k12_, k22_;
    FixedNumber n11_, n12_, n22_; // inverse of k
};

} // namespace Brenso::Physics
