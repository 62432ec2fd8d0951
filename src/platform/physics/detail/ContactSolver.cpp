// ContactSolver: sequential impulses with warm starting; two-point manifolds solve both normal
// impulses at once so stacks rest without rocking.
#include "platform/physics/detail/ContactSolver.h"

#include "platform/physics/Body.h"
#include "platform/physics/Fixture.h"
#include "platform/physics/PhysicsConstants.h"
#include "platform/physics/detail/Collision.h"

namespace Brenso::Physics {

using V = PhysicsVector2;
using F = FixedNumber;

// Pushes the touching bodies of an island apart and holds them by friction, using impulses summed
// per contact point. Initialize must come first: it builds a velocity constraint and a position
// constraint at the same index for each contact, and keeps the pointers to the island's shared
// position and velocity arrays that the later methods change. WarmStart then applies the impulses
// loaded from the manifolds, repeated calls of SolveVelocityConstraints refine them, and
// StoreImpulses writes the totals back to the manifolds. SolvePositionConstraints works on the
// positions alone and tells whether the remaining overlap is small enough.
void ContactSolver::Initialize(const SolverData& data, Contact* const* contacts, int count)
{
    data_ = data;
    velocityConstraints_.resize(count);
    positionConstraints_.resize(count);
    for (int i = 0; i < count; ++i) {
        Contact* contact = contacts[i];
        const Fixture* fa = contact->GetFixtureA();
        const Fixture* fb = contact->GetFixtureB();
        const Body* ba = fa->GetBody();
        const Body* bb = fb->GetBody();
        const Manifold& m = contact->GetManifold();
        PositionConstraint& pc = positionConstraints_[i];
        pc.Source = contact;
        // These index data.Positions and data.Velocities, so Island::Solve has to number its
        // bodies before it calls Initialize.
        pc.IndexA = ba->islandIndex_;
        pc.IndexB = bb->islandIndex_;
        pc.InvMassA = ba->invMass_;
        pc.InvMassB = bb->invMass_;
        pc.InvIA = ba->invInertia_;
        pc.InvIB = bb->invInertia_;
        pc.PointCount = m.PointCount;
        pc.LocalNormal = m.LocalNormal;
        pc.LocalPoint = m.LocalPoint;
        pc.LocalCenterA = ba->localCenter_;
        pc.LocalCenterB = bb->localCenter_;
        pc.RadiusA = fa->GetShape().Radius();
        pc.RadiusB = fb->GetShape().Radius();
        pc.Type = m.Type;

        VelocityConstraint& c = velocityConstraints_[i];
        c.Friction = contact->Friction();
        const F restitution = contact->Restitution();
        c.IndexA = pc.IndexA;
        c.IndexB = pc.IndexB;
        c.PointCount = m.PointCount;
        const F mA = pc.InvMassA, mB = pc.InvMassB, iA = pc.InvIA, iB = pc.InvIB;
        for (int j = 0; j < m.PointCount; ++j) {
            VelocityPoint& p = c.Points[j];
            // The starting totals must equal what has been applied to the velocities. Without warm
            // starting nothing is applied, so they have to be zero.
            p.NormalImpulse = data.WarmStarting ? m.Points[j].NormalImpulse : F::Zero;
            p.TangentImpulse = data.WarmStarting ? m.Points[j].TangentImpulse : F::Zero;
            pc.LocalPoints[j] = m.Points[j].LocalPoint;
        }

        const SolverPosition& pa = data.Positions[c.IndexA];
        const SolverPosition& pb = data.Positions[c.IndexB];
        const SolverVelocity& va = data.Velocities[c.IndexA];
        const SolverVelocity& vb = data.Velocities[c.IndexB];
        // The poses come from the solver's arrays, the same ones the position pass moves later.
        const PhysicsTransform xfA = Detail::TransformOf(pa, pc.LocalCenterA);
        const PhysicsTransform xfB = Detail::TransformOf(pb, pc.LocalCenterB);
        const WorldManifold w = Detail::ToWorldPoints(m, xfA, pc.RadiusA, xfB, pc.RadiusB);
        c.Normal = w.Normal;
        // The normal turned clockwise by a quarter: (0, 1) gives (1, 0).
        c.Tangent = {c.Normal.Y, -c.Normal.X};
        c.NormalByMassA = c.Normal * mA;
        c.NormalByMassB = c.Normal * mB;
        c.TangentByMassA = c.Tangent * mA;
        c.TangentByMassB = c.Tangent * mB;
        F kNormals[2];
        for (int j = 0; j < c.PointCount; ++j) {
            VelocityPoint& p = c.Points[j];
            const V rA = w.Points[j] - pa.C;
            const V rB = w.Points[j] - pb.C;
            p.RnA = V::Cross(rA, c.Normal);
            p.RnB = V::Cross(rB, c.Normal);
            p.RtA = V::Cross(rA, c.Tangent);
            p.RtB = V::Cross(rB, c.Tangent);
            p.AngularNA = iA * p.RnA;
            p.AngularNB = iB * p.RnB;
            p.AngularTA = iA * p.RtA;
            p.AngularTB = iB * p.RtB;
            // The change in normal speed between the bodies for a unit impulse at this point. With
            // two inverse masses of 1 and no lever arms it is 2, so NormalMass is 0.5 and an
            // approach speed of 4 takes an impulse of 2 to stop. When neither body can move it is
            // zero, and a zero mass then yields no impulse instead of a division by zero.
            const F kNormal = mA + mB + p.AngularNA * p.RnA + p.AngularNB * p.RnB;
            kNormals[j] = kNormal;
            p.NormalMass = kNormal > F::Zero ? F::One / kNormal : F::Zero;
            const F kTangent = mA + mB + p.AngularTA * p.RtA + p.AngularTB * p.RtB;
            p.TangentMass = kTangent > F::Zero ? F::One / kTangent : F::Zero;
            // Without restitution the bias is zero whatever the approach speed.
            p.VelocityBias = F::Zero;
            if (restitution != F::Zero) {
                // The speed of B relative to A along the normal, negative while they approach. It
                // is read before WarmStart changes the velocities, so the bounce depends on the
                // incoming speed.
                const F vRel = V::Dot(c.Normal, vb.V - va.V) + vb.W * p.RnB - va.W * p.RnA;
                // Slower approaches get no bounce, which lets resting contacts settle. Past the
                // threshold, a restitution of 0.5 and a speed of -4 give a bias of 2, the
                // separating speed the solver then aims for.
                if (vRel < -VelocityThreshold)
                    p.VelocityBias = -restitution * vRel;
            }
        }
        if (c.PointCount == 2) {
            // The diagonal is each point's normal mass before inversion, and iA * rn1A is
            // the first point's angular effect: the very same products in the same order.
            const VelocityPoint& p1 = c.Points[0];
            const VelocityPoint& p2 = c.Points[1];
            c.K11 = kNormals[0];
            c.K22 = kNormals[1];
            // The coupling term: the normal speed a unit impulse at one point causes at the other.
            // It is the same in both directions, so one value serves for both.
            c.K12 = mA + mB + p1.AngularNA * p2.RnA + p1.AngularNB * p2.RnB;
            // Nears zero when both points act on the bodies almost alike. With K11 = K22 = 2, K12
            // = 1 gives 3 and the pair is solved together, while K12 = 2 gives 0 and one point is
            // kept.
            const F det = c.K11 * c.K22 - c.K12 * c.K12;
            // Well conditioned: solve both points together; else keep one point.
            if (c.K11 * c.K11 < det * 1000 && det > F::Zero) {
                const F inv = F::One / det;
                c.N11 = inv * c.K22;
                c.N12 = -(inv * c.K12);
                c.N22 = inv * c.K11;
            } else {
                // Only the velocity side drops the second point. The position constraint keeps its
                // own count, so overlap is still corrected at both.
                c.PointCount = 1;
            }
        }
    }
}

// Applies the starting totals in full, once, before the first velocity pass. The passes add only
// differences to those totals, so skipping this while the totals are not zero would leave
// velocities and totals out of step. The normal points from A to B, hence A is pushed against it
// and B along it.
void ContactSolver::WarmStart()
{
    SolverVelocity* vel = data_.Velocities;
    for (const VelocityConstraint& c : velocityConstraints_) {
        SolverVelocity& a = vel[c.IndexA];
        SolverVelocity& b = vel[c.IndexB];
        for (int j = 0; j < c.PointCount; ++j) {
            const VelocityPoint& p = c.Points[j];
            a.V -= c.NormalByMassA * p.NormalImpulse + c.TangentByMassA * p.TangentImpulse;
            a.W -= p.AngularNA * p.NormalImpulse + p.AngularTA * p.TangentImpulse;
            b.V += c.NormalByMassB * p.NormalImpulse + c.TangentByMassB * p.TangentImpulse;
            b.W += p.AngularNB * p.NormalImpulse + p.AngularTB * p.TangentImpulse;
        }
    }
}

// Every impulse below acts along the contact's normal or tangent, so its effect on each body is
// a precomputed vector and scalar times the impulse.
void ContactSolver::SolveVelocityConstraints()
{
    SolverVelocity* vel = data_.Velocities;
    // Contacts are solved one after another, each starting from the velocities the previous one
    // wrote back. Solving one can disturb another on the same body, which is why the caller
    // repeats the whole pass.
    for (VelocityConstraint& c : velocityConstraints_) {
        SolverVelocity& a = vel[c.IndexA];
        SolverVelocity& b = vel[c.IndexB];
        V vA = a.V, vB = b.V;
        F wA = a.W, wB = b.W;

        // Friction first: normal impulses bound it and are what must hold at the end.
        for (int j = 0; j < c.PointCount; ++j) {
            VelocityPoint& p = c.Points[j];
            const F vt = V::Dot(vB - vA, c.Tangent) + wB * p.RtB - wA * p.RtA;
            // The bound uses the normal total from the previous pass or the warm start. From a
            // cold start it is zero, so friction does nothing in the first pass.
            const F maxFriction = c.Friction * p.NormalImpulse;
            // The total is clamped, not the increment, so a later pass can take back friction it
            // no longer needs. With a bound of 2, a total of 1.5 and a wanted total of 3, updated
            // is 2 and only 0.5 is applied.
            const F updated = F::Clamp(p.TangentImpulse - p.TangentMass * vt, -maxFriction, maxFriction);
            const F applied = updated - p.TangentImpulse;
            p.TangentImpulse = updated;
            vA -= c.TangentByMassA * applied;
            wA -= p.AngularTA * applied;
            vB += c.TangentByMassB * applied;
            wB += p.AngularTB * applied;
        }

        if (c.PointCount == 1) {
            VelocityPoint& p = c.Points[0];
            const F vn = V::Dot(vB - vA, c.Normal) + wB * p.RnB - wA * p.RnA;
            // The total may not drop below zero, because a contact pushes but never pulls; a
            // single increment may be negative. With a total of 1, a mass of 0.5, a separating
            // speed of 4 and no bias, 1 - 2 is raised to 0 and applied is -1.
            const F updated = F::Max(p.NormalImpulse - p.NormalMass * (vn - p.VelocityBias), F::Zero);
            const F applied = updated - p.NormalImpulse;
            p.NormalImpulse = updated;
            vA -= c.NormalByMassA * applied;
            wA -= p.AngularNA * applied;
            vB += c.NormalByMassB * applied;
            wB += p.AngularNB * applied;
        } else {
            // Two points: the linear complementarity problem by enumerating its four cases.
            VelocityPoint& p1 = c.Points[0];
            VelocityPoint& p2 = c.Points[1];
            const F a1 = p1.NormalImpulse, a2 = p2.NormalImpulse;
            const F dvn = V::Dot(vB - vA, c.Normal);
            const F vn1 = dvn + wB * p1.RnB - wA * p1.RnA;
            const F vn2 = dvn + wB * p2.RnB - wA * p2.RnA;
            // Takes the effect of the present totals out again, so b1 and b2 are the speed errors
            // with no normal impulse at all. For new totals x the errors are K * x + b. The wanted
            // x has no negative impulse and no negative error, and a point that pushes has zero
            // error.
            const F b1 = vn1 - p1.VelocityBias - (c.K11 * a1 + c.K12 * a2);
            const F b2 = vn2 - p2.VelocityBias - (c.K12 * a1 + c.K22 * a2);
            // First case: both points push and both errors vanish. With K11 = K22 = 2, K12 = 1 and
            // b = (-3, -3), both impulses are 1, and 2 + 1 - 3 is 0.
            F x1 = -(c.N11 * b1 + c.N12 * b2);
            F x2 = -(c.N12 * b1 + c.N22 * b2);
            bool solved = x1 >= F::Zero && x2 >= F::Zero;
            if (!solved) {
                // Second case: only the first point pushes, and the second must not be approaching
                // as a result. With the same matrix and b = (-4, 1), the first case gives x2 = -2
                // and fails; here x1 is 2 and the second error is 2 + 1 = 3, so it holds.
                x1 = -(p1.NormalMass * b1);
                x2 = F::Zero;
                solved = x1 >= F::Zero && c.K12 * x1 + b2 >= F::Zero;
            }
            if (!solved) {
                // Third case: the same test with the points swapped.
                x1 = F::Zero;
                x2 = -(p2.NormalMass * b2);
                solved = x2 >= F::Zero && c.K12 * x2 + b1 >= F::Zero;
            }
            if (!solved) {
                // Last case: both points separate unaided, so whatever they held before is taken
                // back.
                x1 = x2 = F::Zero;
                solved = b1 >= F::Zero && b2 >= F::Zero;
            }
            // If rounding lets no case pass, the normal totals and their effect on the velocities
            // stay as they were.
            if (solved) {
                const F d1 = x1 - a1, d2 = x2 - a2;
                // Both points share one normal, so the linear change depends on the sum alone; the
                // angular change needs each point's own lever arm.
                const F sum = d1 + d2;
                vA -= c.NormalByMassA * sum;
                wA -= p1.AngularNA * d1 + p2.AngularNA * d2;
                vB += c.NormalByMassB * sum;
                wB += p1.AngularNB * d1 + p2.AngularNB * d2;
                p1.NormalImpulse = x1;
                p2.NormalImpulse = x2;
            }
        }
        a.V = vA;
        a.W = wA;
        b.V = vB;
        b.W = wB;
    }
}

// Saves the totals in the manifolds, where the next Initialize can read them for warm starting. It
// has to follow the last velocity pass, and it relies on both constraint arrays having the same
// order. Only points that took part in the velocity solve are written.
void ContactSolver::StoreImpulses()
{
    for (size_t i = 0; i < velocityConstraints_.size(); ++i) {
        const VelocityConstraint& c = velocityConstraints_[i];
        Manifold& m = positionConstraints_[i].Source->manifold_;
        for (int j = 0; j < c.PointCount; ++j) {
            m.Points[j].NormalImpulse = c.Points[j].NormalImpulse;
            m.Points[j].TangentImpulse = c.Points[j].TangentImpulse;
        }
    }
}

// One pass that moves overlapping bodies apart directly, without touching velocities, so the
// correction leaves no extra speed behind. Each point sees the positions already changed by the
// points before it. The result is judged by the deepest overlap met, measured before that point's
// own push.
bool ContactSolver::SolvePositionConstraints()
{
    SolverPosition* pos = data_.Positions;
    F minSeparation = F::Zero;
    for (const PositionConstraint& c : positionConstraints_) {
        SolverPosition& a = pos[c.IndexA];
        SolverPosition& b = pos[c.IndexB];
        const F mA = c.InvMassA, mB = c.InvMassB, iA = c.InvIA, iB = c.InvIB;
        // The poses and the face only change when a point pushes the bodies apart.
        PhysicsTransform xfA, xfB;
        V faceNormal, plane;
        bool moved = true;
        for (int j = 0; j < c.PointCount; ++j) { // all points, also a dropped second one
            if (moved) {
                xfA = Detail::TransformOf(a, c.LocalCenterA);
                xfB = Detail::TransformOf(b, c.LocalCenterB);
                if (c.Type == Manifold::Kind::FaceA) {
                    // The face is fixed to its body, so its normal and plane turn and move with
                    // that body's current pose.
                    faceNormal = xfA.Q.ApplyToNormal(c.LocalNormal);
                    plane = xfA.Apply(c.LocalPoint);
                } else if (c.Type == Manifold::Kind::FaceB) {
                    faceNormal = xfB.Q.ApplyToNormal(c.LocalNormal);
                    plane = xfB.Apply(c.LocalPoint);
                }
                moved = false;
            }
            V normal, point;
            F separation;
            switch (c.Type) {
            case Manifold::Kind::Circles: {
                const V pA = xfA.Apply(c.LocalPoint), pB = xfB.Apply(c.LocalPoints[0]);
                const V d = pB - pA;
                // Coinciding centres give no direction to normalise, so the x axis stands in.
                normal = d.LengthSquared() > F::Zero ? d.Normalized() : V{F::One, F::Zero};
                point = (pA + pB).Halved();
                // Centres 1.5 apart with radii of 1 each give -0.5, an overlap of half a unit.
                separation = V::Dot(d, normal) - c.RadiusA - c.RadiusB;
                break;
            }
            case Manifold::Kind::FaceA: {
                normal = faceNormal;
                // The plane lies on A and the tested point on B; in the default case the roles are
                // swapped.
                point = xfB.Apply(c.LocalPoints[j]);
                separation = V::Dot(point - plane, normal) - c.RadiusA - c.RadiusB;
                break;
            }
            default: {
                point = xfA.Apply(c.LocalPoints[j]);
                separation = V::Dot(point - plane, faceNormal) - c.RadiusA - c.RadiusB;
                // The face normal points out of B, but the push below expects a direction from A
                // to B. The separation has to be taken before the flip.
                normal = -faceNormal;
                break;
            }
            }
            const V rA = point - a.C, rB = point - b.C;
            if (separation < minSeparation)
                minSeparation = separation;
            // Corrects a fraction of the overlap beyond LinearSlop, which is left in place so
            // resting shapes keep touching. The upper clamp at zero keeps separated bodies from
            // being pulled together, and the lower one limits a deep overlap to a bounded move. If
            // the slop were 0.01 and Baumgarte 0.2, a separation of -0.06 would give -0.01.
            const F C = F::Clamp(Baumgarte * (separation + LinearSlop), -MaxLinearCorrection, F::Zero);
            if (C == F::Zero)
                continue;
            const F rnA = V::Cross(rA, normal), rnB = V::Cross(rB, normal);
            const F k = mA + mB + iA * rnA * rnA + iB * rnB * rnB;
            // Neither body can move here, and the division below needs a positive value.
            if (k <= F::Zero)
                continue;
            const V impulse = normal * (-C / k);
            a.C -= impulse * mA;
            Detail::Turn(a, -(iA * V::Cross(rA, impulse)));
            b.C += impulse * mB;
            Detail::Turn(b, iB * V::Cross(rB, impulse));
            moved = true;
        }
    }
    // This limit is looser than the single slop at which pushing stops, so the pass can report
    // success while small corrections are still going on.
    return minSeparation >= -(LinearSlop * 3);
}

} // namespace Brenso::Physics
