// RopeJoint: a one-sided distance limit; slack rope pulls nothing.
#include "platform/physics/RopeJoint.h"

#include "platform/physics/Body.h"
#include "platform/physics/PhysicsConstants.h"
#include "platform/physics/detail/JointMath.h"

namespace Brenso::Physics {

using V = PhysicsVector2;
using F = FixedNumber;

// A non-positive length is replaced by the present anchor distance. This can be read here because
// the base class and both local anchors are already initialised; the bodies must not be null,
// which AddJoint checks before constructing.
RopeJoint::RopeJoint(const RopeJointDef& def)
    : Joint(JointType::Rope, def.BodyA, def.BodyB, def.CollideConnected), localAnchorA_(def.LocalAnchorA),
      localAnchorB_(def.LocalAnchorB), maxLength_(def.MaxLength)
{
    if (maxLength_ <= F::Zero)
        maxLength_ = CurrentLength();
}

PhysicsVector2 RopeJoint::AnchorA() const { return GetBodyA()->WorldPoint(localAnchorA_); }
PhysicsVector2 RopeJoint::AnchorB() const { return GetBodyB()->WorldPoint(localAnchorB_); }
FixedNumber RopeJoint::CurrentLength() const { return V::Distance(AnchorA(), AnchorB()); }
void RopeJoint::SetMaxLength(FixedNumber length)
{
    // Zero or less is ignored here, unlike in the definition, where it asks for the current
    // distance.
    if (length > F::Zero)
        maxLength_ = length;
}

void RopeJoint::InitVelocityConstraints(const SolverData& data)
{
    CacheSolverBodies();
    const SolverPosition& pa = data.Positions[indexA_];
    const SolverPosition& pb = data.Positions[indexB_];
    rA_ = pa.Q.Apply(localAnchorA_ - localCenterA_);
    rB_ = pb.Q.Apply(localAnchorB_ - localCenterB_);
    u_ = pb.C + rB_ - pa.C - rA_;
    length_ = u_.Length();
    taut_ = length_ > maxLength_;
    // Anchors this close give no usable direction and would make the division below unstable. Zero
    // mass_ and u_ turn both solve methods into no-ops for this step.
    if (length_ <= LinearSlop) {
        u_ = {};
        mass_ = impulse_ = F::Zero;
        return;
    }
    u_ = u_ / length_;
    const F crA = V::Cross(rA_, u_), crB = V::Cross(rB_, u_);
    // Inverse of the mass felt along the rope. With both anchors at the centres of mass and
    // inverse masses of 1 it is 2, so mass_ is 0.5; off-centre anchors add their turning share.
    const F invMass = invMassA_ + invIA_ * crA * crA + invMassB_ + invIB_ * crB * crB;
    mass_ = invMass > F::Zero ? F::One / invMass : F::Zero;
    if (!data.WarmStarting) {
        impulse_ = F::Zero;
        return;
    }
    // impulse_ is never positive and u_ points from A to B, so P pulls B toward A and A toward B.
    const V P = u_ * impulse_;
    data.Velocities[indexA_].V -= P * invMassA_;
    data.Velocities[indexA_].W -= invIA_ * V::Cross(rA_, P);
    data.Velocities[indexB_].V += P * invMassB_;
    data.Velocities[indexB_].W += invIB_ * V::Cross(rB_, P);
}

void RopeJoint::SolveVelocityConstraints(const SolverData& data)
{
    SolverVelocity& va = data.Velocities[indexA_];
    SolverVelocity& vb = data.Velocities[indexB_];
    const V vpA = va.V + V::Cross(va.W, rA_);
    const V vpB = vb.V + V::Cross(vb.W, rB_);
    const F C = length_ - maxLength_;
    F cdot = V::Dot(u_, vpB - vpA);
    // With 0.1 of slack and InvDt = 60, separation up to speed 6 is free; at speed 10 the
    // remaining 4 is removed. A stretched rope gets no such term, and its excess length is left to
    // SolvePositionConstraints.
    if (C < F::Zero)
        cdot += data.InvDt * C; // slack: allow closing the gap within this step
    const F old = impulse_;
    // Clamps the running total rather than the increment, so a later pass may give back part of an
    // earlier pull but the rope can never push.
    impulse_ = F::Min(F::Zero, old + -(mass_ * cdot));
    const V P = u_ * (impulse_ - old);
    va.V -= P * invMassA_;
    va.W -= invIA_ * V::Cross(rA_, P);
    vb.V += P * invMassB_;
    vb.W += invIB_ * V::Cross(rB_, P);
}

bool RopeJoint::SolvePositionConstraints(const SolverData& data)
{
    SolverPosition& pa = data.Positions[indexA_];
    SolverPosition& pb = data.Positions[indexB_];
    const V rA = pa.Q.Apply(localAnchorA_ - localCenterA_);
    const V rB = pb.Q.Apply(localAnchorB_ - localCenterB_);
    V u = pb.C + rB - pa.C - rA;
    const F length = u.Normalize();
    // The lower bound of zero leaves a slack rope alone; the upper one caps the correction of a
    // single pass. mass_ is reused from InitVelocityConstraints, so that call must come first.
    const F C = F::Clamp(length - maxLength_, F::Zero, MaxLinearCorrection);
    const F impulse = -(mass_ * C);
    const V P = u * impulse;
    pa.C -= P * invMassA_;
    Detail::Turn(pa, -(invIA_ * V::Cross(rA, P)));
    pb.C += P * invMassB_;
    Detail::Turn(pb, invIB_ * V::Cross(rB, P));
    // Judges the length found before this pass's correction; a slack rope gives a negative
    // difference and counts as solved.
    return length - maxLength_ < LinearSlop;
}

} // namespace Brenso::Physics
