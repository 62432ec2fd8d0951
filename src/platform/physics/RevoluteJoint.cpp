// RevoluteJoint: point constraint solved as a 2x2 block, motor and the two limit sides as
// separate non-negative angular impulses.
#include "platform/physics/RevoluteJoint.h"

#include "platform/physics/Body.h"
#include "platform/physics/PhysicsConstants.h"
#include "platform/physics/detail/JointMath.h"

namespace Brenso::Physics {

using V = PhysicsVector2;
using F = FixedNumber;

// Takes the current pose as the rest pose, so the joint angle starts at zero. Both bodies are
// dereferenced and must not be null; limit and motor settings are left as they were.
void RevoluteJointDef::Initialize(Body* a, Body* b, PhysicsVector2 worldAnchor)
{
    BodyA = a;
    BodyB = b;
    LocalAnchorA = a->LocalPoint(worldAnchor);
    LocalAnchorB = b->LocalPoint(worldAnchor);
    ReferenceAngle = b->Angle() - a->Angle();
}

RevoluteJoint::RevoluteJoint(const RevoluteJointDef& def)
    : Joint(JointType::Revolute, def.BodyA, def.BodyB, def.CollideConnected), localAnchorA_(def.LocalAnchorA),
      localAnchorB_(def.LocalAnchorB), referenceAngle_(def.ReferenceAngle), enableLimit_(def.EnableLimit),
      enableMotor_(def.EnableMotor), lower_(F::Min(def.LowerAngle, def.UpperAngle)),
      upper_(F::Max(def.LowerAngle, def.UpperAngle)), motorSpeed_(def.MotorSpeed), maxMotorTorque_(def.MaxMotorTorque)
{}

PhysicsVector2 RevoluteJoint::AnchorA() const { return GetBodyA()->WorldPoint(localAnchorA_); }
PhysicsVector2 RevoluteJoint::AnchorB() const { return GetBodyB()->WorldPoint(localAnchorB_); }
// The difference is not wrapped to one turn, so limits can span several revolutions.
FixedNumber RevoluteJoint::JointAngle() const { return GetBodyB()->Angle() - GetBodyA()->Angle() - referenceAngle_; }
FixedNumber RevoluteJoint::JointSpeed() const { return GetBodyB()->AngularVelocity() - GetBodyA()->AngularVelocity(); }

void RevoluteJoint::EnableLimit(bool enable)
{
    if (enable == enableLimit_)
        return;
    WakeBodies();
    enableLimit_ = enable;
    // Totals gathered before the switch must not be warm started into the next step.
    lowerImpulse_ = upperImpulse_ = F::Zero;
}

void RevoluteJoint::SetLimits(FixedNumber lower, FixedNumber upper)
{
    // Ordering comes before the comparison below, so passing the stored limits in reverse changes
    // nothing and wakes nobody.
    if (upper < lower)
        std::swap(lower, upper);
    if (lower != lower_ || upper != upper_) {
        WakeBodies();
        lowerImpulse_ = upperImpulse_ = F::Zero;
        lower_ = lower;
        upper_ = upper;
    }
}

void RevoluteJoint::EnableMotor(bool enable)
{
    if (enable == enableMotor_)
        return;
    WakeBodies();
    // The motor impulse needs no clearing here: InitVelocityConstraints zeroes it while the motor
    // is off.
    enableMotor_ = enable;
}

void RevoluteJoint::SetMotorSpeed(FixedNumber speed)
{
    // An unchanged speed returns before waking, so setting the same value every frame lets resting
    // bodies sleep.
    if (speed == motorSpeed_)
        return;
    WakeBodies();
    motorSpeed_ = speed;
}

void RevoluteJoint::SetMaxMotorTorque(FixedNumber torque)
{
    if (torque == maxMotorTorque_)
        return;
    WakeBodies();
    maxMotorTorque_ = torque;
}

void RevoluteJoint::InitVelocityConstraints(const SolverData& data)
{
    CacheSolverBodies();
    const SolverPosition& pa = data.Positions[indexA_];
    const SolverPosition& pb = data.Positions[indexB_];
    rA_ = pa.Q.Apply(localAnchorA_ - localCenterA_);
    rB_ = pb.Q.Apply(localAnchorB_ - localCenterB_);
    const F mA = invMassA_, mB = invMassB_, iA = invIA_, iB = invIB_;
    const F k11 = mA + mB + rA_.Y * rA_.Y * iA + rB_.Y * rB_.Y * iB;
    const F k12 = -(rA_.Y * rA_.X * iA) - rB_.Y * rB_.X * iB;
    const F k22 = mA + mB + rA_.X * rA_.X * iA + rB_.X * rB_.X * iB;
    // Inverted once per step, because the arms stay fixed through the velocity iterations and each
    // of those then only multiplies.
    const Detail::Inverse22 inverse = Detail::Inverse22::Of(k11, k12, k22);
    n11_ = inverse.A11;
    n12_ = inverse.A12;
    n22_ = inverse.A22;
    // The axial mass and the angle serve only the motor and the limit, so a plain hinge skips
    // them and the division; every step with either on sets them up anew.
    if (enableMotor_ || enableLimit_)
        axialMass_ = iA + iB > F::Zero ? F::One / (iA + iB) : F::Zero;
    if (enableLimit_)
        angle_ = pb.A - pa.A - referenceAngle_;
    // With no inverse inertia on either body an angular impulse can turn nothing, so the stored
    // ones are dropped.
    const bool fixedRotation = iA + iB == F::Zero;
    if (!enableLimit_ || fixedRotation)
        lowerImpulse_ = upperImpulse_ = F::Zero;
    if (!enableMotor_ || fixedRotation)
        motorImpulse_ = F::Zero;
    if (!data.WarmStarting) {
        impulse_ = {};
        motorImpulse_ = lowerImpulse_ = upperImpulse_ = F::Zero;
        return;
    }
    SolverVelocity& va = data.Velocities[indexA_];
    SolverVelocity& vb = data.Velocities[indexB_];
    // Warm start: last step's totals are applied at once, and the iterations then refine them. The
    // upper limit counts negative because its impulse is stored non-negative but turns B
    // backwards.
    const F axial = motorImpulse_ + lowerImpulse_ - upperImpulse_;
    va.V -= impulse_ * mA;
    va.W -= iA * (V::Cross(rA_, impulse_) + axial);
    vb.V += impulse_ * mB;
    vb.W += iB * (V::Cross(rB_, impulse_) + axial);
}

void RevoluteJoint::SolveVelocityConstraints(const SolverData& data)
{
    SolverVelocity& va = data.Velocities[indexA_];
    SolverVelocity& vb = data.Velocities[indexB_];
    V vA = va.V, vB = vb.V;
    F wA = va.W, wB = vb.W;
    const F mA = invMassA_, mB = invMassB_, iA = invIA_, iB = invIB_;
    // Only the motor and the limit need to know whether the bodies can turn at all.
    const bool axial = (enableMotor_ || enableLimit_) && iA + iB != F::Zero;

    if (axial && enableMotor_) {
        const F impulse = -(axialMass_ * (wB - wA - motorSpeed_));
        const F old = motorImpulse_;
        const F maxImpulse = data.Dt * maxMotorTorque_;
        // The clamp bounds the running total, not this increment, so a later iteration can take
        // back an earlier push. With a total of 3, a bound of 4 and a new impulse of 2, the total
        // becomes 4 and only 1 is applied.
        motorImpulse_ = F::Clamp(old + impulse, -maxImpulse, maxImpulse);
        const F applied = motorImpulse_ - old;
        wA -= iA * applied;
        wB += iB * applied;
    }
    if (axial && enableLimit_) {
        {
            const F C = angle_ - lower_;
            // Room left before the limit is allowed as closing speed: 0.1 rad at 60 steps per
            // second lets B approach at up to 6 rad/s before any impulse arises. Past the limit
            // the term is zero, so this only stops further motion and leaves the overlap to
            // SolvePositionConstraints.
            const F impulse = -(axialMass_ * (wB - wA + F::Max(C, F::Zero) * data.InvDt));
            const F old = lowerImpulse_;
            lowerImpulse_ = F::Max(old + impulse, F::Zero);
            const F applied = lowerImpulse_ - old;
            wA -= iA * applied;
            wB += iB * applied;
        }
        {
            const F C = upper_ - angle_;
            // Mirror of the lower side: the relative speed and both applied signs are reversed,
            // which lets the same clamp at zero serve.
            const F impulse = -(axialMass_ * (wA - wB + F::Max(C, F::Zero) * data.InvDt));
            const F old = upperImpulse_;
            upperImpulse_ = F::Max(old + impulse, F::Zero);
            const F applied = upperImpulse_ - old;
            wA += iA * applied;
            wB -= iB * applied;
        }
    }
    // The point constraint comes last, so it acts on velocities the motor and limit have already
    // changed. It may push either way, hence no clamp.
    const V cdot = vB + V::Cross(wB, rB_) - vA - V::Cross(wA, rA_);
    const V impulse = (Detail::Inverse22{n11_, n12_, n22_} * -cdot);
    impulse_ += impulse;
    vA -= impulse * mA;
    wA -= iA * V::Cross(rA_, impulse);
    vB += impulse * mB;
    wB += iB * V::Cross(rB_, impulse);
    va = {vA, wA};
    vb = {vB, wB};
}

bool RevoluteJoint::SolvePositionConstraints(const SolverData& data)
{
    SolverPosition& pa = data.Positions[indexA_];
    SolverPosition& pb = data.Positions[indexB_];
    const F mA = invMassA_, mB = invMassB_, iA = invIA_, iB = invIB_;
    F angularError, positionError;
    if (enableLimit_ && iA + iB > F::Zero) {
        const F angle = pb.A - pa.A - referenceAngle_;
        F C;
        // A range under 4 degrees is held as a fixed angle at the lower limit, corrected in both
        // directions without slop. Otherwise a breach is corrected only down to the slop: with an
        // upper limit of 1 and an angle of 1.1, C is about 0.065, leaving about 0.035.
        if (upper_ - lower_ < AngularSlop * 2)
            C = F::Clamp(angle - lower_, -MaxAngularCorrection, MaxAngularCorrection);
        else if (angle <= lower_)
            C = F::Clamp(angle - lower_ + AngularSlop, -MaxAngularCorrection, F::Zero);
        else if (angle >= upper_)
            C = F::Clamp(angle - upper_ - AngularSlop, F::Zero, MaxAngularCorrection);
        const F limitImpulse = -(axialMass_ * C);
        Detail::Turn(pa, -(iA * limitImpulse));
        Detail::Turn(pb, iB * limitImpulse);
        angularError = F::Abs(C);
    }
    // Arms are rebuilt from the current poses, since rA_ and rB_ still date from the start of the
    // step.
    const V rA = pa.Q.Apply(localAnchorA_ - localCenterA_);
    const V rB = pb.Q.Apply(localAnchorB_ - localCenterB_);
    const V C = pb.C + rB - pa.C - rA;
    positionError = C.LengthSquared();
    const F k11 = mA + mB + iA * rA.Y * rA.Y + iB * rB.Y * rB.Y;
    const F k12 = -(iA * rA.X * rA.Y) - iB * rB.X * rB.Y;
    const F k22 = mA + mB + iA * rA.X * rA.X + iB * rB.X * rB.X;
    const V impulse = -Detail::Solve22(k11, k12, k22, C);
    pa.C -= impulse * mA;
    Detail::Turn(pa, -(iA * V::Cross(rA, impulse)));
    pb.C += impulse * mB;
    Detail::Turn(pb, iB * V::Cross(rB, impulse));
    // Both errors were measured before this pass's corrections, so true means the joint was
    // already within tolerance. The distance is compared squared, which spares a root.
    return positionError <= LinearSlop * LinearSlop && angularError <= AngularSlop;
}

} // namespace Brenso::Physics
