// PrismaticJoint: perpendicular and angular constraint as a 2x2 block; motor and the limit
// sides as impulses along the axis.
#include "platform/physics/PrismaticJoint.h"

#include "platform/physics/Body.h"
#include "platform/physics/PhysicsConstants.h"
#include "platform/physics/detail/JointMath.h"

namespace Brenso::Physics {

using V = PhysicsVector2;
using F = FixedNumber;

// Keeps two bodies on a common rail by exchanging equal and opposite impulses between them. The
// definition stores anchors, axis and angle in body coordinates, and the constructor copies them.
// In a step, InitVelocityConstraints must come first: it caches the world axes, lever arms and
// inverse masses and reapplies the stored impulses, and SolveVelocityConstraints then refines
// those impulses using that cache. SolvePositionConstraints instead rebuilds its geometry from the
// current poses and removes the remaining drift.
void PrismaticJointDef::Initialize(Body* a, Body* b, PhysicsVector2 worldAnchor, PhysicsVector2 worldAxis)
{
    BodyA = a;
    BodyB = b;
    // Both anchors come from the same world point, so the translation is zero at the pose held
    // during this call, and the limits count from there.
    LocalAnchorA = a->LocalPoint(worldAnchor);
    LocalAnchorB = b->LocalPoint(worldAnchor);
    LocalAxisA = a->LocalVector(worldAxis).Normalized();
    ReferenceAngle = b->Angle() - a->Angle();
}

// Limits given in reverse order are sorted, and the axis is normalised again because a definition
// can be filled in without Initialize.
PrismaticJoint::PrismaticJoint(const PrismaticJointDef& def)
    : Joint(JointType::Prismatic, def.BodyA, def.BodyB, def.CollideConnected), localAnchorA_(def.LocalAnchorA),
      localAnchorB_(def.LocalAnchorB), localXAxisA_(def.LocalAxisA.Normalized()), referenceAngle_(def.ReferenceAngle),
      enableLimit_(def.EnableLimit), enableMotor_(def.EnableMotor),
      lower_(F::Min(def.LowerTranslation, def.UpperTranslation)),
      upper_(F::Max(def.LowerTranslation, def.UpperTranslation)), maxMotorForce_(def.MaxMotorForce),
      motorSpeed_(def.MotorSpeed)
{
    localYAxisA_ = localXAxisA_.Perpendicular();
}

PhysicsVector2 PrismaticJoint::AnchorA() const { return GetBodyA()->WorldPoint(localAnchorA_); }
PhysicsVector2 PrismaticJoint::AnchorB() const { return GetBodyB()->WorldPoint(localAnchorB_); }

FixedNumber PrismaticJoint::JointTranslation() const
{
    const V d = AnchorB() - AnchorA();
    return V::Dot(d, GetBodyA()->WorldVector(localXAxisA_));
}

// Rate of change of JointTranslation. The axis turns with body A, so besides the relative anchor
// velocity along the axis there is a term for the separation d swept by that turning.
FixedNumber PrismaticJoint::JointSpeed() const
{
    const Body* a = GetBodyA();
    const Body* b = GetBodyB();
    const V rA = a->WorldVector(localAnchorA_ - a->LocalCenter());
    const V rB = b->WorldVector(localAnchorB_ - b->LocalCenter());
    const V d = (b->WorldCenter() + rB) - (a->WorldCenter() + rA);
    const V axis = a->WorldVector(localXAxisA_);
    const F wA = a->AngularVelocity(), wB = b->AngularVelocity();
    return V::Dot(d, V::Cross(wA, axis)) +
           V::Dot(axis, b->LinearVelocity() + V::Cross(wB, rB) - a->LinearVelocity() - V::Cross(wA, rA));
}

void PrismaticJoint::EnableLimit(bool enable)
{
    // An unchanged value returns early, so repeated calls with the same setting do not wake the
    // bodies.
    if (enable == enableLimit_)
        return;
    WakeBodies();
    enableLimit_ = enable;
    // Impulses gathered under the former setting must not be carried into the next warm start.
    lowerImpulse_ = upperImpulse_ = F::Zero;
}

void PrismaticJoint::SetLimits(FixedNumber lower, FixedNumber upper)
{
    // Sorting comes before the comparison, so the current limits passed in reverse count as
    // unchanged.
    if (upper < lower)
        std::swap(lower, upper);
    if (lower == lower_ && upper == upper_)
        return;
    WakeBodies();
    lower_ = lower;
    upper_ = upper;
    lowerImpulse_ = upperImpulse_ = F::Zero;
}

void PrismaticJoint::EnableMotor(bool enable)
{
    if (enable == enableMotor_)
        return;
    WakeBodies();
    // The motor impulse is not cleared here; InitVelocityConstraints zeroes it while the motor is
    // off.
    enableMotor_ = enable;
}

void PrismaticJoint::SetMotorSpeed(FixedNumber speed)
{
    if (speed == motorSpeed_)
        return;
    WakeBodies();
    motorSpeed_ = speed;
}

void PrismaticJoint::SetMaxMotorForce(FixedNumber force)
{
    if (force == maxMotorForce_)
        return;
    WakeBodies();
    maxMotorForce_ = force;
}

void PrismaticJoint::InitVelocityConstraints(const SolverData& data)
{
    CacheSolverBodies();
    const SolverPosition& pa = data.Positions[indexA_];
    const SolverPosition& pb = data.Positions[indexB_];
    const F mA = invMassA_, mB = invMassB_, iA = invIA_, iB = invIB_;
    const V rA = pa.Q.Apply(localAnchorA_ - localCenterA_);
    const V rB = pb.Q.Apply(localAnchorB_ - localCenterB_);
    const V d = pb.C - pa.C + rB - rA;

    axis_ = pa.Q.Apply(localXAxisA_);
    // A's lever arm reaches to B's anchor (d + rA), not just to its own, because the axis turns
    // with A and the impulse acts at B's anchor.
    a1_ = V::Cross(d + rA, axis_);
    a2_ = V::Cross(rB, axis_);
    axialMass_ = mA + mB + iA * a1_ * a1_ + iB * a2_ * a2_;
    // When neither body can move, the value stays zero, so the motor and limit impulses come out
    // as zero instead of dividing by zero.
    if (axialMass_ > F::Zero)
        axialMass_ = F::One / axialMass_;

    perp_ = pa.Q.Apply(localYAxisA_);
    s1_ = V::Cross(d + rA, perp_);
    s2_ = V::Cross(rB, perp_);
    k11_ = mA + mB + iA * s1_ * s1_ + iB * s2_ * s2_;
    k12_ = iA * s1_ + iB * s2_;
    k22_ = iA + iB;
    // With both inverse inertias zero, k12_ is zero too; a one on the diagonal keeps the block
    // invertible without affecting the perpendicular row.
    if (k22_ == F::Zero)
        k22_ = F::One; // both bodies fixed in rotation
    {
        const Detail::Inverse22 inverse = Detail::Inverse22::Of(k11_, k12_, k22_);
        n11_ = inverse.A11;
        n12_ = inverse.A12;
        n22_ = inverse.A22;
    }

    if (enableLimit_)
        translation_ = V::Dot(axis_, d);
    else
        lowerImpulse_ = upperImpulse_ = F::Zero;
    if (!enableMotor_)
        motorImpulse_ = F::Zero;
    if (!data.WarmStarting) {
        impulse_ = {};
        motorImpulse_ = lowerImpulse_ = upperImpulse_ = F::Zero;
        return;
    }
    SolverVelocity& va = data.Velocities[indexA_];
    SolverVelocity& vb = data.Velocities[indexB_];
    // The upper limit's impulse is stored as a positive number but pushes B back along the axis,
    // hence the minus.
    const F axial = motorImpulse_ + lowerImpulse_ - upperImpulse_;
    const V P = perp_ * impulse_.X + axis_ * axial;
    const F LA = impulse_.X * s1_ + impulse_.Y + axial * a1_;
    const F LB = impulse_.X * s2_ + impulse_.Y + axial * a2_;
    va.V -= P * mA;
    va.W -= iA * LA;
    vb.V += P * mB;
    vb.W += iB * LB;
}

void PrismaticJoint::SolveVelocityConstraints(const SolverData& data)
{
    SolverVelocity& va = data.Velocities[indexA_];
    SolverVelocity& vb = data.Velocities[indexB_];
    V vA = va.V, vB = vb.V;
    F wA = va.W, wB = vb.W;
    const F mA = invMassA_, mB = invMassB_, iA = invIA_, iB = invIB_;
    // Applies an impulse along the axis to the local velocity copies: positive drives B forward
    // and A backward. The copies are written back once at the end.
    auto applyAxial = [&](F impulse) {
        const V P = axis_ * impulse;
        vA -= P * mA;
        wA -= iA * (impulse * a1_);
        vB += P * mB;
        wB += iB * (impulse * a2_);
    };
    if (enableMotor_) {
        const F cdot = V::Dot(axis_, vB - vA) + a2_ * wB - a1_ * wA;
        const F impulse = axialMass_ * (motorSpeed_ - cdot);
        const F old = motorImpulse_;
        const F maxImpulse = data.Dt * maxMotorForce_;
        // The running total is clamped, not the increment, and just the difference is applied.
        // With a maximum of 10, an old total of 8 and a new impulse of 5, the total becomes 10 and
        // 2 is applied.
        motorImpulse_ = F::Clamp(old + impulse, -maxImpulse, maxImpulse);
        applyAxial(motorImpulse_ - old);
    }
    if (enableLimit_) {
        {
            const F C = translation_ - lower_;
            const F cdot = V::Dot(axis_, vB - vA) + a2_ * wB - a1_ * wA;
            // A remaining gap allows the speed that would close it in exactly one step. With a gap
            // of 0.5 and InvDt of 60, approaching at 20 is left alone, while at 40 the excess of
            // 10 is braked. Overlap counts as zero here and is left to the position pass.
            const F impulse = -(axialMass_ * (cdot + F::Max(C, F::Zero) * data.InvDt));
            const F old = lowerImpulse_;
            // The total may not go below zero, so the limit can push the bodies away from the stop
            // but cannot pull them toward it.
            lowerImpulse_ = F::Max(old + impulse, F::Zero);
            applyAxial(lowerImpulse_ - old);
        }
        {
            const F C = upper_ - translation_;
            // Mirror of the lower side: the relative velocity is taken from B to A, so approaching
            // the upper stop is negative again, and the impulse is applied with its sign reversed.
            const F cdot = V::Dot(axis_, vA - vB) + a1_ * wA - a2_ * wB;
            const F impulse = -(axialMass_ * (cdot + F::Max(C, F::Zero) * data.InvDt));
            const F old = upperImpulse_;
            upperImpulse_ = F::Max(old + impulse, F::Zero);
            applyAxial(-(upperImpulse_ - old));
        }
    }
    // Solved after the motor and limits, whose impulses can disturb the sideways and angular
    // velocity through the lever arms. This total is not clamped, because the rail must hold in
    // both directions.
    const V cdot{V::Dot(perp_, vB - vA) + s2_ * wB - s1_ * wA, wB - wA};
    const V df = (Detail::Inverse22{n11_, n12_, n22_} * -cdot);
    impulse_ += df;
    const V P = perp_ * df.X;
    vA -= P * mA;
    wA -= iA * (df.X * s1_ + df.Y);
    vB += P * mB;
    wB += iB * (df.X * s2_ + df.Y);
    va = {vA, wA};
    vb = {vB, wB};
}

bool PrismaticJoint::SolvePositionConstraints(const SolverData& data)
{
    SolverPosition& pa = data.Positions[indexA_];
    SolverPosition& pb = data.Positions[indexB_];
    const F mA = invMassA_, mB = invMassB_, iA = invIA_, iB = invIB_;
    const V rA = pa.Q.Apply(localAnchorA_ - localCenterA_);
    const V rB = pb.Q.Apply(localAnchorB_ - localCenterB_);
    const V d = pb.C + rB - pa.C - rA;
    const V axis = pa.Q.Apply(localXAxisA_);
    const F a1 = V::Cross(d + rA, axis), a2 = V::Cross(rB, axis);
    const V perp = pa.Q.Apply(localYAxisA_);
    const F s1 = V::Cross(d + rA, perp), s2 = V::Cross(rB, perp);

    const V C1{V::Dot(perp, d), pb.A - pa.A - referenceAngle_};
    F linearError = F::Abs(C1.X);
    const F angularError = F::Abs(C1.Y);
    F C2;
    bool active = false;
    if (enableLimit_) {
        const F translation = V::Dot(axis, d);
        if (upper_ - lower_ < LinearSlop * 2) {
            C2 = translation;
            active = true;
        } else if (translation <= lower_) {
            C2 = F::Min(translation - lower_, F::Zero);
            active = true;
        } else if (translation >= upper_) {
            C2 = F::Max(translation - upper_, F::Zero);
            active = true;
        }
        if (active) {
            // Caps the correction of one pass at 0.2. With limits 0 and 1 and a translation of
            // -0.3, C2 becomes -0.2, so the axial impulse is positive and moves B forward.
            C2 = F::Clamp(C2, -MaxLinearCorrection, MaxLinearCorrection);
            linearError = F::Max(linearError, F::Abs(C2));
        }
    }
    F k22 = iA + iB;
    if (k22 == F::Zero)
        k22 = F::One;
    const V impulse = Detail::Solve22(mA + mB + iA * s1 * s1 + iB * s2 * s2, iA * s1 + iB * s2, k22, -C1);
    V P = perp * impulse.X;
    F LA = impulse.X * s1 + impulse.Y;
    F LB = impulse.X * s2 + impulse.Y;
    if (active) {
        const F k = mA + mB + iA * a1 * a1 + iB * a2 * a2;
        // The limit is solved on its own along the axis and then added to the perpendicular and
        // angular correction, so each body is moved once.
        const F axial = k > F::Zero ? -C2 / k : F::Zero;
        P += axis * axial;
        LA += axial * a1;
        LB += axial * a2;
    }
    pa.C -= P * mA;
    Detail::Turn(pa, -(iA * LA));
    pb.C += P * mB;
    Detail::Turn(pb, iB * LB);
    // The errors were measured before the correction above, so true means the poses were already
    // within tolerance when this pass began.
    return linearError <= LinearSlop && angularError <= AngularSlop;
}

} // namespace Brenso::Physics
