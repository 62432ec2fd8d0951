// DistanceJoint: a rigid rod, or a soft spring when a frequency is set.
#include "platform/physics/DistanceJoint.h"

#include "platform/physics/Body.h"
#include "platform/physics/PhysicsConstants.h"
#include "platform/physics/detail/JointMath.h"

namespace Brenso::Physics {

using V = PhysicsVector2;
using F = FixedNumber;

// Holds two body anchors at a set length with impulses along the line between them. The init pass
// caches the axis, the arms and the effective mass, the velocity pass turns them into impulses on
// the shared solver velocities, and the position pass removes the length error left in a rigid
// rod. Init has to run first in a step, because the velocity pass reads what it cached. The summed
// impulse outlives the step and seeds the next one when warm starting is on.
void DistanceJointDef::Initialize(Body* a, Body* b, PhysicsVector2 worldAnchorA, PhysicsVector2 worldAnchorB)
{
    BodyA = a;
    BodyB = b;
    LocalAnchorA = a->LocalPoint(worldAnchorA);
    LocalAnchorB = b->LocalPoint(worldAnchorB);
    Length = V::Distance(worldAnchorA, worldAnchorB);
}

DistanceJoint::DistanceJoint(const DistanceJointDef& def)
    : Joint(JointType::Distance, def.BodyA, def.BodyB, def.CollideConnected), localAnchorA_(def.LocalAnchorA),
      localAnchorB_(def.LocalAnchorB), length_(F::Max(def.Length, F::Zero)), frequency_(def.Frequency),
      dampingRatio_(def.DampingRatio)
{}

PhysicsVector2 DistanceJoint::AnchorA() const { return GetBodyA()->WorldPoint(localAnchorA_); }
PhysicsVector2 DistanceJoint::AnchorB() const { return GetBodyB()->WorldPoint(localAnchorB_); }
void DistanceJoint::SetLength(FixedNumber length) { length_ = F::Max(length, F::Zero); }

void DistanceJoint::InitVelocityConstraints(const SolverData& data)
{
    CacheSolverBodies();
    const SolverPosition& pa = data.Positions[indexA_];
    const SolverPosition& pb = data.Positions[indexB_];
    rA_ = pa.Q.Apply(localAnchorA_ - localCenterA_);
    rB_ = pb.Q.Apply(localAnchorB_ - localCenterB_);
    // The axis points from A's anchor to B's. When the anchors nearly coincide it has no
    // dependable direction, so it becomes zero and the velocity impulses along it vanish.
    u_ = pb.C + rB_ - pa.C - rA_;
    const F length = u_.Length();
    u_ = length > LinearSlop ? u_ / length : V{};
    const F crA = V::Cross(rA_, u_), crB = V::Cross(rB_, u_);
    // Inverse effective mass along the axis. Two bodies of inverse mass 1 with no lever arm give
    // 2, so mass_ is 0.5. If neither body can move the sum is zero, and mass_ stays zero instead
    // of dividing by it.
    F invMass = invMassA_ + invIA_ * crA * crA + invMassB_ + invIB_ * crB * crB;
    mass_ = invMass > F::Zero ? F::One / invMass : F::Zero;
    gamma_ = bias_ = F::Zero;
    if (frequency_ > F::Zero && mass_ > F::Zero) {
        const F h = data.Dt;
        const F omega = F::TwoPi * frequency_;
        // Damping and stiffness scale with the rigid mass_, so they must be computed before it is
        // softened below. With mass 1, omega 10, no damping and h 0.1, stiffness is 100 and gamma_
        // is 1; a stretch of 0.2 then gives bias_ 2, and mass_ drops from 1 to 0.5.
        const F damping = mass_ * dampingRatio_ * omega * 2;
        const F stiffness = mass_ * omega * omega;
        gamma_ = h * (damping + h * stiffness);
        gamma_ = gamma_ > F::Zero ? F::One / gamma_ : F::Zero;
        bias_ = (length - length_) * h * stiffness * gamma_;
        invMass += gamma_;
        mass_ = invMass > F::Zero ? F::One / invMass : F::Zero;
    }
    if (!data.WarmStarting) {
        impulse_ = F::Zero;
        return;
    }
    const V P = u_ * impulse_;
    data.Velocities[indexA_].V -= P * invMassA_;
    data.Velocities[indexA_].W -= invIA_ * V::Cross(rA_, P);
    data.Velocities[indexB_].V += P * invMassB_;
    data.Velocities[indexB_].W += invIB_ * V::Cross(rB_, P);
}

void DistanceJoint::SolveVelocityConstraints(const SolverData& data)
{
    SolverVelocity& va = data.Velocities[indexA_];
    SolverVelocity& vb = data.Velocities[indexB_];
    const V vpA = va.V + V::Cross(va.W, rA_);
    const V vpB = vb.V + V::Cross(vb.W, rB_);
    const F cdot = V::Dot(u_, vpB - vpA);
    // Feeding back the total impulse through gamma_ is what makes the spring yield; a rigid rod
    // has gamma_ and bias_ zero. With mass_ 0.5 and anchors parting at 2, the impulse is -1, which
    // stops the parting.
    const F impulse = -(mass_ * (cdot + bias_ + gamma_ * impulse_));
    impulse_ += impulse;
    const V P = u_ * impulse;
    va.V -= P * invMassA_;
    va.W -= invIA_ * V::Cross(rA_, P);
    vb.V += P * invMassB_;
    vb.W += invIB_ * V::Cross(rB_, P);
}

bool DistanceJoint::SolvePositionConstraints(const SolverData& data)
{
    if (frequency_ > F::Zero)
        return true; // a spring is left to the velocity solve
    SolverPosition& pa = data.Positions[indexA_];
    SolverPosition& pb = data.Positions[indexB_];
    // Arms and axis are rebuilt from the current positions, since the ones cached by init go stale
    // as bodies are corrected.
    const V rA = pa.Q.Apply(localAnchorA_ - localCenterA_);
    const V rB = pb.Q.Apply(localAnchorB_ - localCenterB_);
    V u = pb.C + rB - pa.C - rA;
    const F length = u.Normalize();
    // The clamp bounds how far one pass may move the bodies. The result below judges the error
    // found before this correction.
    const F C = F::Clamp(length - length_, -MaxLinearCorrection, MaxLinearCorrection);
    const F crA = V::Cross(rA, u), crB = V::Cross(rB, u);
    const F invMass = invMassA_ + invIA_ * crA * crA + invMassB_ + invIB_ * crB * crB;
    const F impulse = invMass > F::Zero ? -C / invMass : F::Zero;
    const V P = u * impulse;
    pa.C -= P * invMassA_;
    Detail::Turn(pa, -(invIA_ * V::Cross(rA, P)));
    pb.C += P * invMassB_;
    Detail::Turn(pb, invIB_ * V::Cross(rB, P));
    return F::Abs(C) < LinearSlop;
}

} // namespace Brenso::Physics
