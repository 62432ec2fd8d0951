// DistanceJoint: keeps two anchors at a length, rigidly or as a spring of a frequency (Hz) and
// damping ratio.
#pragma once

#include "platform/physics/Joint.h"

namespace Brenso::Physics {

struct DistanceJointDef {
    Body* BodyA = nullptr;
    Body* BodyB = nullptr;
    bool CollideConnected = false;
    PhysicsVector2 LocalAnchorA;
    PhysicsVector2 LocalAnchorB;
    FixedNumber Length = FixedNumber::One;
    FixedNumber Frequency; // 0: rigid
    FixedNumber DampingRatio;

    // Anchors from world points; the length is their current distance.
    void Initialize(Body* a, Body* b, PhysicsVector2 worldAnchorA, PhysicsVector2 worldAnchorB);
};

class DistanceJoint final : public Joint {
public:
    PhysicsVector2 AnchorA() const override;
    PhysicsVector2 AnchorB() const override;
    PhysicsVector2 LocalAnchorA() const { return localAnchorA_; }
    PhysicsVector2 LocalAnchorB() const { return localAnchorB_; }
    FixedNumber Length() const { return length_; }
    void SetLength(FixedNumber length);
    FixedNumber Frequency() const { return frequency_; }
    void SetFrequency(FixedNumber hz) { frequency_ = hz; }
    FixedNumber DampingRatio() const { return dampingRatio_; }
    void SetDampingRatio(FixedNumber ratio) { dampingRatio_ = ratio; }

private:
    friend class World;
    explicit DistanceJoint(const DistanceJointDef& def);
    void InitVelocityConstraints(const SolverData& data) override;
    void SolveVelocityConstraints(const SolverData& data) override;
    bool SolvePositionConstraints(const SolverData& data) override;

    PhysicsVector2 localAnchorA_, localAnchorB_;
    FixedNumber length_, frequency_, dampingRatio_;
    FixedNumber impulse_, gamma_, bias_, mass_;
    PhysicsVector2 u_, rA_, rB_;
};

} // namespace Brenso::Physics
