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

// Copies what the passes need from each contact and precomputes masses from the current positions.
// It must run before WarmStart, because the bounce speed is read from velocities that contact
// impulses have not yet changed. Every contact passed in needs at least one manifold point: the
// velocity solver treats any count other than 1 as two.
void ContactSolver::Initialize(const SolverData& data, Contact* const* contacts, int count)
{
    // The position and velocity arrays are reached through pointers, so they must stay valid
    // through the later calls, which update them in place.
    data_ = data;
    constraints_.resize(count);
    for (int i = 0; i < count; ++i) {
        Contact* contact = contacts[i];
        const Fixture* fa = contact->GetFixtureA();
        const Fixture* fb = contact->GetFixtureB();
        const Body* ba = fa->GetBody();
        const Body* bb = fb->GetBody();
        const Manifold& m = contact->GetManifold();
        Constraint& c = constraints_[i];
        c.Source = contact;
        c.Friction = contact->Friction();
        c.Restitution = contact->Restitution();
        // The island indices select entries in those arrays, so they must be assigned before this
        // call.
        c.IndexA = ba->islandIndex_;
        c.IndexB = bb->islandIndex_;
        c.InvMassA = ba->invMass_;
        c.InvMassB = bb->invMass_;
        c.InvIA = ba->invInertia_;
        c.InvIB = bb->invInertia_;
        c.PointCount = m.PointCount;
        c.LocalNormal = m.LocalNormal;
        c.LocalPoint = m.LocalPoint;
        c.LocalCenterA = ba->localCenter_;
        c.LocalCenterB = bb->localCenter_;
        c.RadiusA = fa->GetShape().Radius();
        c.RadiusB = fb->GetShape().Radius();
        c.Type = m.Type;
        for (int j = 0; j < m.PointCount; ++j) {
            Point& p = c.Points[j];
            p.NormalImpulse = data.WarmStarting ? m.Points[j].NormalImpulse : F::Zero;
            p.TangentImpulse = data.WarmStarting ? m.Points[j].TangentImpulse : F::Zero;
            p.LocalPoint = m.Points[j].LocalPoint;
        }

        const SolverPosition& pa = data.Positions[c.IndexA];
        const SolverPosition& pb = data.Positions[c.IndexB];
        const SolverVelocity& va = data.Velocities[c.IndexA];
        const SolverVelocity& vb = data.Velocities[c.IndexB];
        // The transform is rebuilt from the solver's centre of mass position, which is also the
        // point the lever arms are measured from.
        const PhysicsTransform xfA = Detail::TransformOf(pa, c.LocalCenterA);
        const PhysicsTransform xfB = Detail::TransformOf(pb, c.LocalCenterB);
        const WorldManifold w = Detail::ToWorld(m, xfA, c.RadiusA, xfB, c.RadiusB);
        c.Normal = w.Normal;
        c.Tangent = {c.Normal.Y, -c.Normal.X};
        c.NormalByMassA = c.Normal * c.InvMassA;
        c.NormalByMassB = c.Normal * c.InvMassB;
        c.TangentByMassA = c.Tangent * c.InvMassA;
        c.TangentByMassB = c.Tangent * c.InvMassB;
        for (int j = 0; j < c.PointCount; ++j) {
            Point& p = c.Points[j];
            p.RA = w.Points[j] - pa.C;
            p.RB = w.Points[j] - pb.C;
            p.RnA = V::Cross(p.RA, c.Normal);
            p.RnB = V::Cross(p.RB, c.Normal);
            p.RtA = V::Cross(p.RA, c.Tangent);
            p.RtB = V::Cross(p.RB, c.Tangent);
            p.AngularNA = c.InvIA * p.RnA;
            p.AngularNB = c.InvIB * p.RnB;
            p.AngularTA = c.InvIA * p.RtA;
            p.AngularTB = c.InvIB * p.RtB;
            // The velocity change along the normal per unit impulse; its inverse is the effective
            // mass. With InvMassA = 1, InvIA = 4, RnA = 0.5 and B immovable, AngularNA is 2,
            // kNormal is 1 + 2 * 0.5 = 2 and NormalMass is 0.5. Two immovable bodies give 0, and
            // so no impulse.
            const F kNormal = c.InvMassA + c.InvMassB + p.AngularNA * p.RnA + p.AngularNB * p.RnB;
            p.NormalMass = kNormal > F::Zero ? F::One / kNormal : F::Zero;
            const F kTangent = c.InvMassA + c.InvMassB + p.AngularTA * p.RtA + p.AngularTB * p.RtB;
            p.TangentMass = kTangent > F::Zero ? F::One / kTangent : F::Zero;
            p.VelocityBias = F::Zero;
            // Negative means approaching. An approach at 4, if above the threshold, with
            // restitution 0.5 sets a bias of 2, the separating speed the solver then aims for.
            // Slower approaches get no bias, so resting contacts do not keep bouncing.
            const F vRel = V::Dot(c.Normal, vb.V - va.V) + vb.W * p.RnB - va.W * p.RnA;
            if (vRel < -VelocityThreshold)
                p.VelocityBias = -c.Restitution * vRel;
        }
        if (c.PointCount == 2) {
            const F rn1A = c.Points[0].RnA, rn1B = c.Points[0].RnB;
            const F rn2A = c.Points[1].RnA, rn2B = c.Points[1].RnB;
            const F mass = c.InvMassA + c.InvMassB;
            c.K11 = mass + c.InvIA * rn1A * rn1A + c.InvIB * rn1B * rn1B;
            c.K22 = mass + c.InvIA * rn2A * rn2A + c.InvIB * rn2B * rn2B;
            // K12 is the speed gained at one point per unit impulse at the other, which is why
            // solving the points one by one would disturb each in turn.
            c.K12 = mass + c.InvIA * rn1A * rn2A + c.InvIB * rn1B * rn2B;
            // The determinant shrinks as the two points come to act alike. K11 = K22 = 2 with K12
            // = 1 gives 3, and 4 < 3000 passes. With K12 = 1.9995 it is about 0.002, and 4 < 2
            // fails, as the inverse would magnify rounding errors.
            const F det = c.K11 * c.K22 - c.K12 * c.K12;
            // Well conditioned: solve both points together; else keep one point.
            if (c.K11 * c.K11 < det * 1000 && det > F::Zero) {
                const F inv = F::One / det;
                c.N11 = inv * c.K22;
                c.N12 = -(inv * c.K12);
                c.N22 = inv * c.K11;
            } else {
                // Only the solver's count drops. The manifold keeps both points, and the position
                // pass still uses the second.
                c.PointCount = 1;
            }
        }
    }
}

// Applies the starting impulses to the velocities. The velocity passes add only the change from
// these totals, so skipping this call with nonzero totals would leave impulses counted but never
// applied.
void ContactSolver::WarmStart()
{
    SolverVelocity* vel = data_.Velocities;
    for (Constraint& c : constraints_) {
        SolverVelocity& a = vel[c.IndexA];
        SolverVelocity& b = vel[c.IndexB];
        for (int j = 0; j < c.PointCount; ++j) {
            const Point& p = c.Points[j];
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
    for (Constraint& c : constraints_) {
        SolverVelocity& a = vel[c.IndexA];
        SolverVelocity& b = vel[c.IndexB];
        // Working copies: each row sees the effect of the rows before it, and the results are
        // written back once at the end.
        V vA = a.V, vB = b.V;
        F wA = a.W, wB = b.W;

        // Friction first: normal impulses bound it and are what must hold at the end.
        for (int j = 0; j < c.PointCount; ++j) {
            Point& p = c.Points[j];
            const F vt = V::Dot(vB - vA, c.Tangent) + wB * p.RtB - wA * p.RtA;
            // The bound uses the normal impulse accumulated so far, so on the first pass without
            // warm starting it is zero and friction does nothing yet.
            const F maxFriction = c.Friction * p.NormalImpulse;
            // The total is clamped, not the step. With friction 0.5 and a normal impulse of 4 the
            // limit is 2; a total of 1.5 that wants 1 more becomes 2, and only 0.5 is applied.
            const F updated = F::Clamp(p.TangentImpulse - p.TangentMass * vt, -maxFriction, maxFriction);
            const F applied = updated - p.TangentImpulse;
            p.TangentImpulse = updated;
            vA -= c.TangentByMassA * applied;
            wA -= p.AngularTA * applied;
            vB += c.TangentByMassB * applied;
            wB += p.AngularTB * applied;
        }

        if (c.PointCount == 1) {
            Point& p = c.Points[0];
            const F vn = V::Dot(vB - vA, c.Normal) + wB * p.RnB - wA * p.RnA;
            // Contacts may push but not pull, so the total stays at or above zero while a single
            // step may be negative: a total of 3 with a correction of -5 ends at 0 and applies -3.
            const F updated = F::Max(p.NormalImpulse - p.NormalMass * (vn - p.VelocityBias), F::Zero);
            const F applied = updated - p.NormalImpulse;
            p.NormalImpulse = updated;
            vA -= c.NormalByMassA * applied;
            wA -= p.AngularNA * applied;
            vB += c.NormalByMassB * applied;
            wB += p.AngularNB * applied;
        } else {
            // Two points: the linear complementarity problem by enumerating its four cases.
            Point& p1 = c.Points[0];
            Point& p2 = c.Points[1];
            const F a1 = p1.NormalImpulse, a2 = p2.NormalImpulse;
            const F dvn = V::Dot(vB - vA, c.Normal);
            const F vn1 = dvn + wB * p1.RnB - wA * p1.RnA;
            const F vn2 = dvn + wB * p2.RnB - wA * p2.RnA;
            // Subtracting K times the old impulses gives the normal velocities as if neither point
            // had pushed yet, so x1 and x2 below are new totals. A valid answer has x >= 0, K * x
            // + b >= 0, and at each point one of the two equal to zero.
            const F b1 = vn1 - p1.VelocityBias - (c.K11 * a1 + c.K12 * a2);
            const F b2 = vn2 - p2.VelocityBias - (c.K12 * a1 + c.K22 * a2);
            // Case 1, both points push and both velocities meet their target. With K11 = K22 = 2,
            // K12 = 1 and b1 = b2 = -3, each impulse is 1, and 2 + 1 - 3 = 0.
            F x1 = -(c.N11 * b1 + c.N12 * b2);
            F x2 = -(c.N12 * b1 + c.N22 * b2);
            bool solved = x1 >= F::Zero && x2 >= F::Zero;
            if (!solved) {
                // Case 2, only the first point pushes and the second must not be approaching. For
                // the same K with b1 = -4 and b2 = 1, case 1 gives x2 = -2 and fails; here x1 = 2,
                // and the second point separates at 1 * 2 + 1 = 3.
                x1 = -(p1.NormalMass * b1);
                x2 = F::Zero;
                solved = x1 >= F::Zero && c.K12 * x1 + b2 >= F::Zero;
            }
            if (!solved) {
                // Case 3 mirrors case 2, with only the second point pushing.
                x1 = F::Zero;
                x2 = -(p2.NormalMass * b2);
                solved = x2 >= F::Zero && c.K12 * x2 + b1 >= F::Zero;
            }
            if (!solved) {
                // Case 4, neither point pushes, which holds only if both already separate fast
                // enough.
                x1 = x2 = F::Zero;
                solved = b1 >= F::Zero && b2 >= F::Zero;
            }
            // If rounding leaves no case valid, impulses and velocities keep their values for this
            // pass.
            if (solved) {
                const F d1 = x1 - a1, d2 = x2 - a2;
                const F sum = d1 + d2;
                vA -= c.NormalByMassA * sum;
                wA -= p1.AngularNA * d1 + p2.AngularNA * d2;
                vB += c.NormalByMassB * sum;
                wB += p1.AngularNB * d1 + p2.AngularNB * d2;
                p1.NormalImpulse = x1;
                p2.NormalImpulse = x2;
            }
        }
        // Written back before the next constraint, so contacts that share a body build on each
        // other's result.
        a.V = vA;
        a.W = wA;
        b.V = vB;
        b.W = wB;
    }
}

// Call after the last velocity pass. The totals go back into the contact's manifold, where
// Initialize reads them when warm starting.
void ContactSolver::StoreImpulses()
{
    for (Constraint& c : constraints_) {
        Manifold& m = c.Source->manifold_;
        for (int j = 0; j < c.PointCount; ++j) {
            m.Points[j].NormalImpulse = c.Points[j].NormalImpulse;
            m.Points[j].TangentImpulse = c.Points[j].TangentImpulse;
        }
    }
}

// One correction pass over positions; velocities are not touched. The result is true when the
// deepest separation met was within tolerance. Each separation is measured before its own
// correction, so a pass that fixes a deep overlap can still return false.
bool ContactSolver::SolvePositionConstraints()
{
    SolverPosition* pos = data_.Positions;
    F minSeparation = F::Zero;
    for (Constraint& c : constraints_) {
        SolverPosition& a = pos[c.IndexA];
        SolverPosition& b = pos[c.IndexB];
        const F mA = c.InvMassA, mB = c.InvMassB, iA = c.InvIA, iB = c.InvIB;
        const int count = c.Source->manifold_.PointCount; // all points, also a dropped second one
        for (int j = 0; j < count; ++j) {
            // Rebuilt for every point, because correcting the previous point may have moved both
            // bodies.
            const PhysicsTransform xfA = Detail::TransformOf(a, c.LocalCenterA);
            const PhysicsTransform xfB = Detail::TransformOf(b, c.LocalCenterB);
            V normal, point;
            F separation;
            switch (c.Type) {
            case Manifold::Kind::Circles: {
                const V pA = xfA.Apply(c.LocalPoint), pB = xfB.Apply(c.Points[0].LocalPoint);
                const V d = pB - pA;
                normal = d.LengthSquared() > F::Zero ? d.Normalized() : V{F::One, F::Zero};
                point = (pA + pB) * F::Half;
                separation = V::Dot(d, normal) - c.RadiusA - c.RadiusB;
                break;
            }
            case Manifold::Kind::FaceA: {
                normal = xfA.Q.Apply(c.LocalNormal);
                const V plane = xfA.Apply(c.LocalPoint);
                point = xfB.Apply(c.Points[j].LocalPoint);
                separation = V::Dot(point - plane, normal) - c.RadiusA - c.RadiusB;
                break;
            }
            default: {
                normal = xfB.Q.Apply(c.LocalNormal);
                const V plane = xfB.Apply(c.LocalPoint);
                point = xfA.Apply(c.Points[j].LocalPoint);
                separation = V::Dot(point - plane, normal) - c.RadiusA - c.RadiusB;
                // Reversed only after the separation is measured against B's outward normal; from
                // here on the normal points from A to B, as in the other cases.
                normal = -normal;
                break;
            }
            }
            const V rA = point - a.C, rB = point - b.C;
            if (separation < minSeparation)
                minSeparation = separation;
            // Overlap up to LinearSlop is left alone so that resting shapes stay in touch, and the
            // cap keeps a deep overlap from being thrown apart in one step. If Baumgarte were 0.2
            // and LinearSlop 0.01, a separation of -0.06 would give C = -0.01.
            const F C = F::Clamp(Baumgarte * (separation + LinearSlop), -MaxLinearCorrection, F::Zero);
            if (C == F::Zero)
                continue;
            const F rnA = V::Cross(rA, normal), rnB = V::Cross(rB, normal);
            const F k = mA + mB + iA * rnA * rnA + iB * rnB * rnB;
            // Two immovable bodies give zero here, which would otherwise divide the correction
            // below.
            if (k <= F::Zero)
                continue;
            // C is negative at this point, so the impulse follows the normal, moving B along it
            // and A the opposite way.
            const V impulse = normal * (-C / k);
            a.C -= impulse * mA;
            Detail::Turn(a, -(iA * V::Cross(rA, impulse)));
            b.C += impulse * mB;
            Detail::Turn(b, iB * V::Cross(rB, impulse));
        }
    }
    // The limit is looser than the slop the correction aims for, since each pass closes only part
    // of the gap and approaches that target gradually.
    return minSeparation >= -(LinearSlop * 3);
}

} // namespace Brenso::Physics
