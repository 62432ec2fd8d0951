// Small shared pieces of the joint solvers: a body's solver handles and a 2x2 solve.
#pragma once

#include "platform/physics/Body.h"
#include "platform/physics/detail/SolverData.h"

namespace Brenso::Physics::Detail {

// Solves [[k11, k12], [k12, k22]] x = b; a singular matrix gives zero.
[[gnu::always_inline]] inline PhysicsVector2 Solve22(FixedNumber k11, FixedNumber k12, FixedNumber k22,
                                                     PhysicsVector2 b)
{
    FixedNumber det = k11 * k22 - k12 * k12;
    if (det == FixedNumber::Zero)
        return {};
    det = FixedNumber::One / det;
    return {det * (k22 * b.X - k12 * b.Y), det * (k11 * b.Y - k12 * b.X)};
}

// Inverse of a symmetric 2x2 matrix, for solving it many times; singular gives zero.
struct Inverse22 {
    FixedNumber A11, A12, A22;
    static Inverse22 Of(FixedNumber k11, FixedNumber k12, FixedNumber k22)
    {
        FixedNumber det = k11 * k22 - k12 * k12;
        if (det == FixedNumber::Zero)
            return {};
        det = FixedNumber::One / det;
        return {det * k22, -(det * k12), det * k11};
    }
    PhysicsVector2 operator*(PhysicsVector2 b) const { return {A11 * b.X + A12 * b.Y, A12 * b.X + A22 * b.Y}; }
};

} // namespace Brenso::Physics::Detail
