// PulleyJoint: lengthA + ratio * lengthB = constant, solved as one scalar constraint.
#include "platform/physics/PulleyJoint.h"

#include "platform/physics/Body.h"
#include "platform/physics/PhysicsConstants.h"
#include "platform/physics/detail/JointMath.h"

namespace Brenso::Physics {

using V = PhysicsVector2;
using F = FixedNumber;

// Couples two bodies so that one side of the rope can lengthen only as the other shortens, scaled
// by the ratio. Initialize measures the starting lengths, and the constructor fixes their weighted
// sum as the target. In a step, InitVelocityConstraints caches rope directions, lever arms and
// effective mass for SolveVelocityConstraints, which cancels any change of the sum.
// SolvePositionConstraints recomputes them from the current poses and corrects the sum itself.
void PulleyJointDef::Initialize(Body* a, Body* b, PhysicsVector2 groundA, PhysicsVector2 groundB,
                                PhysicsVector2 worldAnchorA, PhysicsVector2 worldAnchorB, FixedNumber ratio)
{
    BodyA = a;
    BodyB = b;
    GroundAnchorA = groundA;
    GroundAnchorB = groundB;
    LocalAnchorA = a->LocalPoint(worldAnchorA);
    LocalAnchorB = b->LocalPoint(worldAnchorB);
    LengthA = V::Distance(worldAnchorA, groundA);
    LengthB = V::Distance(worldAnchorB, groundB);
    Ratio = ratio;
}

PulleyJoint::PulleyJoint(const PulleyJointDef& def)
    : Joint(JointType::Pulley, def.BodyA, def.BodyB, def.CollideConnected), groundAnchorA_(def.GroundAnchorA),
      groundAnchorB_(def.GroundAnchorB), localAnchorA_(def.LocalAnchorA), localAnchorB_(def.LocalAnchorB),
      lengthA_(def.LengthA), lengthB_(def.LengthB), ratio_(def.Ratio)
{
    // Lengths 3 and 4 with ratio 2 give 11; if side A then grows to 5, side B has to shrink to 3.
    constant_ = lengthA_ + ratio_ * lengthB_;
}

PhysicsVector2 PulleyJoint::AnchorA() const { return GetBodyA()->WorldPoint(localAnchorA_); }
PhysicsVector2 PulleyJoint::AnchorB() const { return GetBodyB()->WorldPoint(localAnchorB_); }
FixedNumber PulleyJoint::CurrentLengthA() const { return V::Distance(AnchorA(), groundAnchorA_); }
FixedNumber PulleyJoint::CurrentLengthB() const { return V::Distance(AnchorB(), groundAnchorB_); }

void PulleyJoint::InitVelocityConstraints(const SolverData& data)
{
    CacheSolverBodies();
    const SolverPosition& pa = data.Positions[indexA_];
    const SolverPosition& pb = data.Positions[indexB_];
    rA_ = pa.Q.Apply(localAnchorA_ - localCenterA_);
    rB_ = pb.Q.Apply(localAnchorB_ - localCenterB_);
    uA_ = pa.C + rA_ - groundAnchorA_;
    uB_ = pb.C + rB_ - groundAnchorB_;
    const F lengthA = uA_.Length(), lengthB = uB_.Length();
    // At a length of 0.05 or less the direction is too unreliable to normalise, so it becomes zero
    // and that side receives no impulse.
    uA_ = lengthA > LinearSlop * 10 ? uA_ / lengthA : V{};
    uB_ = lengthB > LinearSlop * 10 ? uB_ / lengthB : V{};
    const F ruA = V::Cross(rA_, uA_), ruB = V::Cross(rB_, uB_);
    const F mA = invMassA_ + invIA_ * ruA * ruA;
    const F mB = invMassB_ + invIB_ * ruB * ruB;
    // The ratio appears squared because it scales both the impulse on B and B's share of the
    // measured speed.
    mass_ = mA + ratio_ * ratio_ * mB;
    if (mass_ > F::Zero)
        mass_ = F::One / mass_;
    if (!data.WarmStarting) {
        impulse_ = F::Zero;
        return;
    }
    // The directions point from ground anchor to body, so a positive impulse pulls both bodies
    // toward their ground anchors.
    const V PA = uA_ * -impulse_;
    const V PB = uB_ * -(ratio_ * impulse_);
    data.Velocities[indexA_].V += PA * invMassA_;
    data.Velocities[indexA_].W += invIA_ * V::Cross(rA_, PA);
    data.Velocities[indexB_].V += PB * invMassB_;
    data.Velocities[indexB_].W += invIB_ * V::Cross(rB_, PB);
}

void PulleyJoint::SolveVelocityConstraints(const SolverData& data)
{
    SolverVelocity& va = data.Velocities[indexA_];
    SolverVelocity& vb = data.Velocities[indexB_];
    const V vpA = va.V + V::Cross(va.W, rA_);
    const V vpB = vb.V + V::Cross(vb.W, rB_);
    // Negative while the weighted length grows. With inverse masses of 1, no rotation and ratio 2,
    // mass_ is 0.2. If A moves out at 5 and B rests, cdot is -5 and the impulse 1, leaving A at 4
    // and B at -2, and 4 + 2 * -2 = 0.
    const F cdot = -V::Dot(uA_, vpA) - ratio_ * V::Dot(uB_, vpB);
    const F impulse = -(mass_ * cdot);
    // The total is not clamped, so the sum is held against shrinking as well as growing.
    impulse_ += impulse;
    const V PA = uA_ * -impulse;
    const V PB = uB_ * -(ratio_ * impulse);
    va.V += PA * invMassA_;
    va.W += invIA_ * V::Cross(rA_, PA);
    vb.V += PB * invMassB_;
    vb.W += invIB_ * V::Cross(rB_, PB);
}

bool PulleyJoint::SolvePositionConstraints(const SolverData& data)
{
    SolverPosition& pa = data.Positions[indexA_];
    SolverPosition& pb = data.Positions[indexB_];
    const V rA = pa.Q.Apply(localAnchorA_ - localCenterA_);
    const V rB = pb.Q.Apply(localAnchorB_ - localCenterB_);
    V uA = pa.C + rA - groundAnchorA_;
    V uB = pb.C + rB - groundAnchorB_;
    const F lengthA = uA.Length(), lengthB = uB.Length();
    uA = lengthA > LinearSlop * 10 ? uA / lengthA : V{};
    uB = lengthB > LinearSlop * 10 ? uB / lengthB : V{};
    const F ruA = V::Cross(rA, uA), ruB = V::Cross(rB, uB);
    F mass = invMassA_ + invIA_ * ruA * ruA + ratio_ * ratio_ * (invMassB_ + invIB_ * ruB * ruB);
    if (mass > F::Zero)
        mass = F::One / mass;
    // Negative when the rope is too long, which gives a positive, pulling impulse. The full error
    // is used, without a cap per pass.
    const F C = constant_ - lengthA - ratio_ * lengthB;
    const F impulse = -(mass * C);
    const V PA = uA * -impulse;
    const V PB = uB * -(ratio_ * impulse);
    pa.C += PA * invMassA_;
    Detail::Turn(pa, invIA_ * V::Cross(rA, PA));
    pb.C += PB * invMassB_;
    Detail::Turn(pb, invIB_ * V::Cross(rB, PB));
    // Judges the error found before this pass moved the bodies.
    return F::Abs(C) < LinearSlop;
}

} // namespace Brenso::Physics
