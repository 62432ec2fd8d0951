// SolverData: the per-island arrays of positions and velocities the constraint solvers work on.
#pragma once

#include "platform/physics/PhysicsTransform.h"

namespace Brenso::Physics {

struct SolverPosition {
    PhysicsVector2 C; // centre of mass
    FixedNumber A;    // angle
    Rotation Q;       // rotation of A, kept in step with it
};

struct SolverVelocity {
    PhysicsVector2 V;
    FixedNumber W;
};

struct SolverData {
    FixedNumber Dt;
    FixedNumber InvDt;
    bool WarmStarting = true;
    SolverPosition* Positions = nullptr;
    SolverVelocity* Velocities = nullptr;
};

namespace Detail {

// Turns a solver position by a small angle without a full sine and cosine: a short series
// for corrections (they are bounded), the full functions for anything larger.
[[gnu::always_inline]] inline void Turn(SolverPosition& p, FixedNumber da)
{
    if (da == FixedNumber::Zero)
        return;
    p.A += da;
    const FixedNumber limit = FixedNumber::FromRaw(858993459); // 0.2 rad
    if (FixedNumber::Abs(da) > limit) {
        p.Q = Rotation(p.A);
        return;
    }
    const FixedNumber d2 = da * da;
    if (FixedNumber::Abs(da) < FixedNumber::FromRaw(42949673)) { // 0.01 rad: error below 2e-7
        p.Q = p.Q.Then(Rotation::FromSinCos(da, FixedNumber::One - d2 / 2));
        return;
    }
    const FixedNumber s = da * (FixedNumber::One - d2 * (FixedNumber::One - d2 / 20) / 6);
    const FixedNumber c = FixedNumber::One - d2 * (FixedNumber::One - d2 * (FixedNumber::One - d2 / 30) / 12) / 2;
    p.Q = p.Q.Then(Rotation::FromSinCos(s, c));
}

inline PhysicsTransform TransformOf(const SolverPosition& p, PhysicsVector2 localCenter)
{
    // Most bodies have their centre of mass at the origin, where the turn adds exactly zero.
    if (localCenter == PhysicsVector2{})
        return {p.C, p.Q};
    return {p.C - p.Q.Apply(localCenter), p.Q};
}

} // namespace Detail
} // namespace Brenso::Physics
