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

void ContactSolver::Initialize(const SolverData& data, Contact* const* contacts, int count) {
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
        const PhysicsTransform xfA = Detail::TransformOf(pa, c.LocalCenterA);
        const PhysicsTransform xfB = Detail::TransformOf(pb, c.LocalCenterB);
        const WorldManifold w = Detail::ToWorld(m, xfA, c.RadiusA, xfB, c.RadiusB);
        c.Normal = w.Normal;
        const V tangent{c.Normal.Y, -c.Normal.X};
        for (int j = 0; j < c.PointCount; ++j) {
            Point& p = c.Points[j];
            p.RA = w.Points[j] - pa.C;
            p.RB = w.Points[j] - pb.C;
            const F rnA = V::Cross(p.RA, c.Normal), rnB = V::Cross(p.RB, c.Normal);
            const F kNormal = c.InvMassA + c.InvMassB + c.InvIA * rnA * rnA + c.InvIB * rnB * rnB;
            p.NormalMass = kNormal > F::Zero ? F::One / kNormal : F::Zero;
            const F rtA = V::Cross(p.RA, tangent), rtB = V::Cross(p.RB, tangent);
            const F kTangent = c.InvMassA + c.InvMassB + c.InvIA * rtA * rtA + c.InvIB * rtB * rtB;
            p.TangentMass = kTangent > F::Zero ? F::One / kTangent : F::Zero;
            p.VelocityBias = F::Zero;
            const F vRel = V::Dot(c.Normal, vb.V + V::Cross(vb.W, p.RB) - va.V - V::Cross(va.W, p.RA));
            if (vRel < -VelocityThreshold) p.VelocityBias = -c.Restitution * vRel;
        }
        if (c.PointCount == 2) {
            const F rn1A = V::Cross(c.Points[0].RA, c.Normal), rn1B = V::Cross(c.Points[0].RB, c.Normal);
            const F rn2A = V::Cross(c.Points[1].RA, c.Normal), rn2B = V::Cross(c.Points[1].RB, c.Normal);
            const F mass = c.InvMassA + c.InvMassB;
            c.K11 = mass + c.InvIA * rn1A * rn1A + c.InvIB * rn1B * rn1B;
            c.K22 = mass + c.InvIA * rn2A * rn2A + c.InvIB * rn2B * rn2B;
            c.K12 = mass + c.InvIA * rn1A * rn2A + c.InvIB * rn1B * rn2B;
            const F det = c.K11 * c.K22 - c.K12 * c.K12;
            // Well conditioned: solve both points together; else keep one point.
            if (c.K11 * c.K11 < det * 1000 && det > F::Zero) {
                const F inv = F::One / det;
                c.N11 = inv * c.K22;
                c.N12 = -(inv * c.K12);
                c.N22 = inv * c.K11;
            } else {
                c.PointCount = 1;
            }
        }
    }
}

void ContactSolver::WarmStart() {
    SolverVelocity* vel = data_.Velocities;
    for (Constraint& c : constraints_) {
        SolverVelocity& a = vel[c.IndexA];
        SolverVelocity& b = vel[c.IndexB];
        const V tangent{c.Normal.Y, -c.Normal.X};
        for (int j = 0; j < c.PointCount; ++j) {
            const Point& p = c.Points[j];
            const V impulse = c.Normal * p.NormalImpulse + tangent * p.TangentImpulse;
            a.W -= c.InvIA * V::Cross(p.RA, impulse);
            a.V -= impulse * c.InvMassA;
            b.W += c.InvIB * V::Cross(p.RB, impulse);
            b.V += impulse * c.InvMassB;
        }
    }
}

void ContactSolver::SolveVelocityConstraints() {
    SolverVelocity* vel = data_.Velocities;
    for (Constraint& c : constraints_) {
        SolverVelocity& a = vel[c.IndexA];
        SolverVelocity& b = vel[c.IndexB];
        V vA = a.V, vB = b.V;
        F wA = a.W, wB = b.W;
        const F mA = c.InvMassA, mB = c.InvMassB, iA = c.InvIA, iB = c.InvIB;
        const V normal = c.Normal;
        const V tangent{normal.Y, -normal.X};

        // Friction first: normal impulses bound it and are what must hold at the end.
        for (int j = 0; j < c.PointCount; ++j) {
            Point& p = c.Points[j];
            const V dv = vB + V::Cross(wB, p.RB) - vA - V::Cross(wA, p.RA);
            const F lambda = -(p.TangentMass * V::Dot(dv, tangent));
            const F maxFriction = c.Friction * p.NormalImpulse;
            const F updated = F::Clamp(p.TangentImpulse + lambda, -maxFriction, maxFriction);
            const F applied = updated - p.TangentImpulse;
            p.TangentImpulse = updated;
            const V impulse = tangent * applied;
            vA -= impulse * mA;
            wA -= iA * V::Cross(p.RA, impulse);
            vB += impulse * mB;
            wB += iB * V::Cross(p.RB, impulse);
        }

        if (c.PointCount == 1) {
            Point& p = c.Points[0];
            const V dv = vB + V::Cross(wB, p.RB) - vA - V::Cross(wA, p.RA);
            const F lambda = -(p.NormalMass * (V::Dot(dv, normal) - p.VelocityBias));
            const F updated = F::Max(p.NormalImpulse + lambda, F::Zero);
            const F applied = updated - p.NormalImpulse;
            p.NormalImpulse = updated;
            const V impulse = normal * applied;
            vA -= impulse * mA;
            wA -= iA * V::Cross(p.RA, impulse);
            vB += impulse * mB;
            wB += iB * V::Cross(p.RB, impulse);
        } else {
            // Two points: the linear complementarity problem by enumerating its four cases.
            Point& p1 = c.Points[0];
            Point& p2 = c.Points[1];
            const F a1 = p1.NormalImpulse, a2 = p2.NormalImpulse;
            const V dv1 = vB + V::Cross(wB, p1.RB) - vA - V::Cross(wA, p1.RA);
            const V dv2 = vB + V::Cross(wB, p2.RB) - vA - V::Cross(wA, p2.RA);
            const F b1 = V::Dot(dv1, normal) - p1.VelocityBias - (c.K11 * a1 + c.K12 * a2);
            const F b2 = V::Dot(dv2, normal) - p2.VelocityBias - (c.K12 * a1 + c.K22 * a2);
            F x1, x2;
            bool solved = false;
            x1 = -(c.N11 * b1 + c.N12 * b2);
            x2 = -(c.N12 * b1 + c.N22 * b2);
            if (x1 >= F::Zero && x2 >= F::Zero) solved = true;
            if (!solved) {
                x1 = -(p1.NormalMass * b1);
                x2 = F::Zero;
                if (x1 >= F::Zero && c.K12 * x1 + b2 >= F::Zero) solved = true;
            }
            if (!solved) {
                x1 = F::Zero;
                x2 = -(p2.NormalMass * b2);
                if (x2 >= F::Zero && c.K12 * x2 + b1 >= F::Zero) solved = true;
            }
            if (!solved) {
                x1 = x2 = F::Zero;
                solved = b1 >= F::Zero && b2 >= F::Zero;
            }
            if (solved) {
                const V i1 = normal * (x1 - a1), i2 = normal * (x2 - a2);
                vA -= (i1 + i2) * mA;
                wA -= iA * (V::Cross(p1.RA, i1) + V::Cross(p2.RA, i2));
                vB += (i1 + i2) * mB;
                wB += iB * (V::Cross(p1.RB, i1) + V::Cross(p2.RB, i2));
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

void ContactSolver::StoreImpulses() {
    for (Constraint& c : constraints_) {
        Manifold& m = c.Source->manifold_;
        for (int j = 0; j < c.PointCount; ++j) {
            m.Points[j].NormalImpulse = c.Points[j].NormalImpulse;
            m.Points[j].TangentImpulse = c.Points[j].TangentImpulse;
        }
    }
}

bool ContactSolver::SolvePositionConstraints() {
    SolverPosition* pos = data_.Positions;
    F minSeparation = F::Zero;
    for (Constraint& c : constraints_) {
        SolverPosition& a = pos[c.IndexA];
        SolverPosition& b = pos[c.IndexB];
        const F mA = c.InvMassA, mB = c.InvMassB, iA = c.InvIA, iB = c.InvIB;
        const int count = c.Source->manifold_.PointCount;  // all points, also a dropped second one
        for (int j = 0; j < count; ++j) {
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
                normal = -normal;
                break;
            }
            }
            const V rA = point - a.C, rB = point - b.C;
            if (separation < minSeparation) minSeparation = separation;
            const F C = F::Clamp(Baumgarte * (separation + LinearSlop), -MaxLinearCorrection, F::Zero);
            if (C == F::Zero) continue;
            const F rnA = V::Cross(rA, normal), rnB = V::Cross(rB, normal);
            const F k = mA + mB + iA * rnA * rnA + iB * rnB * rnB;
            if (k <= F::Zero) continue;
            const V impulse = normal * (-C / k);
            a.C -= impulse * mA;
            Detail::Turn(a, -(iA * V::Cross(rA, impulse)));
            b.C += impulse * mB;
            Detail::Turn(b, iB * V::Cross(rB, impulse));
        }
    }
    return minSeparation >= -(LinearSlop * 3);
}

}  // namespace Brenso::Physics
