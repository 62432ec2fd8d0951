// Rotation: a 2D rotation kept as its sine and cosine, so turning a vector is four products.
#pragma once

#include "platform/physics/PhysicsVector2.h"

namespace Brenso::Physics {

struct Rotation {
    FixedNumber S;                    // sine
    FixedNumber C = FixedNumber::One; // cosine

    constexpr Rotation() = default;
    explicit Rotation(FixedNumber angle) : S(FixedNumber::Sin(angle)), C(FixedNumber::Cos(angle)) {}
    static constexpr Rotation FromSinCos(FixedNumber s, FixedNumber c)
    {
        Rotation r;
        r.S = s;
        r.C = c;
        return r;
    }

    FixedNumber Angle() const { return FixedNumber::Atan2(S, C); }
    constexpr PhysicsVector2 XAxis() const { return {C, S}; }
    constexpr PhysicsVector2 YAxis() const { return {-S, C}; }

    constexpr PhysicsVector2 Apply(PhysicsVector2 v) const { return {C * v.X - S * v.Y, S * v.X + C * v.Y}; }
    constexpr PhysicsVector2 ApplyInverse(PhysicsVector2 v) const { return {C * v.X + S * v.Y, -S * v.X + C * v.Y}; }
    // Apply for face normals, which often lie on an axis (every box's do): a zero component's
    // products are exactly zero, so skipping them gives the same bits.
    constexpr PhysicsVector2 ApplyToNormal(PhysicsVector2 v) const
    {
        if (v.X == FixedNumber::Zero)
            return {-(S * v.Y), C * v.Y};
        if (v.Y == FixedNumber::Zero)
            return {C * v.X, S * v.X};
        return Apply(v);
    }
    // this * other
    constexpr Rotation Then(const Rotation& q) const { return FromSinCos(S * q.C + C * q.S, C * q.C - S * q.S); }
    // inverse(this) * other
    constexpr Rotation InverseThen(const Rotation& q) const { return FromSinCos(C * q.S - S * q.C, C * q.C + S * q.S); }
};

} // namespace Brenso::Physics
