// WeldJoint: the anchor point (2x2 block) and the relative angle held rigidly.
#include "platform/physics/WeldJoint.h"

#include "platform/physics/Body.h"
#include "platform/physics/PhysicsConstants.h"
#include "platform/physics/detail/JointMath.h"

namespace Brenso::Physics {

using V = PhysicsVector2;
using F = FixedNumber;

// Both bodies are dereferenced, so they must not be null. The weld later holds the angle
// difference found now: A at 0.2 and B at 0.7 store 0.5, whatever the two angles become
// afterwards.
void WeldJointDef::Initialize(Body* a, Body* b, PhysicsVector2 worldAnchor)
{
    BodyA = a;
    BodyB = b;
    LocalAnchorA = a->LocalPoint(worldAnchor);
    LocalAnchorB = b->LocalPoint(worldAnchor);
    ReferenceAngle = b->Angle() - a->Angle();
}

WeldJoint::WeldJoint(const WeldJointDef& def)
    : Joint(JointType::Weld, def.BodyA, def.BodyB, def.CollideConnected), localAnchorA_(def.LocalAnchorA),
      localAnchorB_(def.LocalAnchorB), referenceAngle_(def.ReferenceAngle)
{}

PhysicsVector2 WeldJoint::AnchorA() const { return GetBodyA()->WorldPoint(localAnchorA_); }
PhysicsVector2 WeldJoint::AnchorB() const { return GetBodyB()->WorldPoint(localAnchorB_); }

void WeldJoint::InitVelocityConstraints(const SolverData& data)
{
    CacheSolverBodies();
    const SolverPosition& pa = data.Positions[indexA_];
    const SolverPosition& pb = data.Positions[indexB_];
    // Arms run from the centre of mass to the anchor, because solver positions hold centres rather
    // than body origins.
    rA_ = pa.Q.Apply(localAnchorA_ - localCenterA_);
    rB_ = pb.Q.Apply(localAnchorB_ - localCenterB_);
    const F mA = invMassA_, mB = invMassB_, iA = invIA_, iB = invIB_;
    // Response of the relative anchor velocity to an impulse. It is symmetric, so three numbers
    // describe it and its inverse, which is computed once here and used by every velocity pass of
    // the step.
    k11_ = mA + mB + rA_.Y * rA_.Y * iA + rB_.Y * rB_.Y * iB;
    k12_ = -(rA_.Y * rA_.X * iA) - rB_.Y * rB_.X * iB;
    k22_ = mA + mB + rA_.X * rA_.X * iA + rB_.X * rB_.X * iB;
    {
        const Detail::Inverse22 inverse = Detail::Inverse22::Of(k11_, k12_, k22_);
        n11_ = inverse.A11;
        n12_ = inverse.A12;
        n22_ = inverse.A22;
    }
    // Zero when neither body can rotate, so the angular part then adds nothing.
    angularMass_ = iA + iB > F::Zero ? F::One / (iA + iB) : F::Zero;
    // The totals must be cleared as well as not applied, since the velocity solve keeps adding to
    // them and the next step could warm start from them.
    if (!data.WarmStarting) {
        impulse_ = {};
        angularImpulse_ = F::Zero;
        return;
    }
    SolverVelocity& va = data.Velocities[indexA_];
    SolverVelocity& vb = data.Velocities[indexB_];
    va.V -= impulse_ * mA;
    va.W -= iA * (V::Cross(rA_, impulse_) + angularImpulse_);
    vb.V += impulse_ * mB;
    vb.W += iB * (V::Cross(rB_, impulse_) + angularImpulse_);
}

void WeldJoint::SolveVelocityConstraints(const SolverData& data)
{
    SolverVelocity& va = data.Velocities[indexA_];
    SolverVelocity& vb = data.Velocities[indexB_];
    const F mA = invMassA_, mB = invMassB_, iA = invIA_, iB = invIB_;
    // Cancels the relative spin in one go. With inverse inertias of 1, angularMass_ is 0.5; spins
    // 0 and 2 give an impulse of -1 and both end at 1. There is no clamp, because a weld resists
    // in both directions.
    const F angular = -(angularMass_ * (vb.W - va.W));
    angularImpulse_ += angular;
    va.W -= iA * angular;
    vb.W += iB * angular;
    // Uses the spins just corrected, so the anchor point is satisfied last in each pass.
    const V cdot = vb.V + V::Cross(vb.W, rB_) - va.V - V::Cross(va.W, rA_);
    const V impulse = (Detail::Inverse22{n11_, n12_, n22_} * -cdot);
    impulse_ += impulse;
    va.V -= impulse * mA;
    va.W -= iA * V::Cross(rA_, impulse);
    vb.V += impulse * mB;
    vb.W += iB * V::Cross(rB_, impulse);
}

bool WeldJoint::SolvePositionConstraints(const SolverData& data)
{
    SolverPosition& pa = data.Positions[indexA_];
    SolverPosition& pb = data.Positions[indexB_];
    const F mA = invMassA_, mB = invMassB_, iA = invIA_, iB = invIB_;
    const V rA = pa.Q.Apply(localAnchorA_ - localCenterA_);
    const V rB = pb.Q.Apply(localAnchorB_ - localCenterB_);
    const V C1 = pb.C + rB - pa.C - rA;
    // Rebuilt for the current pose, as earlier passes may have turned the bodies since k11_ was
    // computed.
    const F k11 = mA + mB + rA.Y * rA.Y * iA + rB.Y * rB.Y * iB;
    const F k12 = -(rA.Y * rA.X * iA) - rB.Y * rB.X * iB;
    const F k22 = mA + mB + rA.X * rA.X * iA + rB.X * rB.X * iB;
    const V impulse = -Detail::Solve22(k11, k12, k22, C1);
    pa.C -= impulse * mA;
    Detail::Turn(pa, -(iA * V::Cross(rA, impulse)));
    pb.C += impulse * mB;
    Detail::Turn(pb, iB * V::Cross(rB, impulse));
    // Read after the point correction, which also turns the bodies, so that its effect on the
    // angle is included.
    const F C2 = pb.A - pa.A - referenceAngle_;
    // Capping the turn per pass keeps a large angle error from swinging the anchors far apart;
    // further passes remove the rest.
    const F angular = -(angularMass_ * F::Clamp(C2, -MaxAngularCorrection, MaxAngularCorrection));
    Detail::Turn(pa, -(iA * angular));
    Detail::Turn(pb, iB * angular);
    // C1 and C2 are the errors found before their own corrections, and both must be within
    // tolerance. Comparing squares avoids a square root.
    return C1.LengthSquared() <= LinearSlop * LinearSlop && F::Abs(C2) <= AngularSlop;
}

} // namespace Brenso::Physics
