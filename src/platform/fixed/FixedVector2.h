// FixedVector2: the deterministic 2D vector of the simulation (also the physics engine's
// PhysicsVector2). Plain value type; every operation is inline FixedNumber arithmetic.
#pragma once

#include <iosfwd>
#include <string>

#include "platform/fixed/FixedNumber.h"

namespace Brenso {

struct FixedVector2 {
    FixedNumber X;
    FixedNumber Y;

    constexpr FixedVector2() = default;
    constexpr FixedVector2(FixedNumber x, FixedNumber y) : X(x), Y(y) {}
    static constexpr FixedVector2 FromInt(int64_t x, int64_t y)
    {
        return {FixedNumber::FromInt(x), FixedNumber::FromInt(y)};
    }
    static FixedVector2 FromFloat(float x, float y) { return {FixedNumber::FromFloat(x), FixedNumber::FromFloat(y)}; }

    friend constexpr FixedVector2 operator+(FixedVector2 a, FixedVector2 b) { return {a.X + b.X, a.Y + b.Y}; }
    friend constexpr FixedVector2 operator-(FixedVector2 a, FixedVector2 b) { return {a.X - b.X, a.Y - b.Y}; }
    friend constexpr FixedVector2 operator-(FixedVector2 a) { return {-a.X, -a.Y}; }
    friend constexpr FixedVector2 operator*(FixedVector2 a, FixedNumber s) { return {a.X * s, a.Y * s}; }
    friend constexpr FixedVector2 operator*(FixedNumber s, FixedVector2 a) { return {a.X * s, a.Y * s}; }
    // Divides each component rather than multiplying by a reciprocal, which would round twice. A
    // zero s saturates each non-zero component by its sign.
    friend constexpr FixedVector2 operator/(FixedVector2 a, FixedNumber s) { return {a.X / s, a.Y / s}; }
    constexpr FixedVector2& operator+=(FixedVector2 o)
    {
        X += o.X;
        Y += o.Y;
        return *this;
    }
    constexpr FixedVector2& operator-=(FixedVector2 o)
    {
        X -= o.X;
        Y -= o.Y;
        return *this;
    }
    // The factor is taken by value, so v *= v.X still scales Y by the old X.
    constexpr FixedVector2& operator*=(FixedNumber s)
    {
        X *= s;
        Y *= s;
        return *this;
    }
    // Compares raw bits with no tolerance, so results that differ only by rounding are unequal.
    friend constexpr bool operator==(FixedVector2 a, FixedVector2 b) = default;

    constexpr FixedNumber LengthSquared() const { return X * X + Y * Y; }
    constexpr FixedVector2 Halved() const { return {X.Halved(), Y.Halved()}; } // exactly `*this * Half`
    FixedNumber Length() const { return FixedNumber::Sqrt(LengthSquared()); }
    // Unit vector in the same direction; the zero vector stays zero.
    FixedVector2 Normalized() const
    {
        const FixedNumber length = Length();
        if (length == FixedNumber::Zero)
            return {};
        return {X / length, Y / length};
    }
    // Normalises in place and returns the former length.
    FixedNumber Normalize()
    {
        const FixedNumber length = Length();
        if (length == FixedNumber::Zero)
            return length;
        X = X / length;
        Y = Y / length;
        return length;
    }
    // Counter-clockwise perpendicular (-Y, X).
    constexpr FixedVector2 Perpendicular() const { return {-Y, X}; }

    static constexpr FixedNumber Dot(FixedVector2 a, FixedVector2 b) { return a.X * b.X + a.Y * b.Y; }
    // z of the 3D cross product.
    static constexpr FixedNumber Cross(FixedVector2 a, FixedVector2 b) { return a.X * b.Y - a.Y * b.X; }
    // v x s and s x v as in 2D rigid-body algebra.
    static constexpr FixedVector2 Cross(FixedVector2 v, FixedNumber s) { return {s * v.Y, -(s * v.X)}; }
    // With s = 1 this equals Perpendicular. The product is rounded down before it is negated, so
    // rewriting it as (-s) * v.Y can change the last bit.
    static constexpr FixedVector2 Cross(FixedNumber s, FixedVector2 v) { return {-(s * v.Y), s * v.X}; }
    static FixedNumber Distance(FixedVector2 a, FixedVector2 b) { return (a - b).Length(); }
    // Saves the square root when distances are only compared; the limit must then be squared too.
    static constexpr FixedNumber DistanceSquared(FixedVector2 a, FixedVector2 b) { return (a - b).LengthSquared(); }
    // t is not clamped: 0 gives a, 1 gives b, and 2 lands as far beyond b again.
    static constexpr FixedVector2 Lerp(FixedVector2 a, FixedVector2 b, FixedNumber t) { return a + (b - a) * t; }
    // Works per component, so the result may be neither input: (1, 5) and (3, 2) give (1, 2).
    static constexpr FixedVector2 Min(FixedVector2 a, FixedVector2 b)
    {
        return {FixedNumber::Min(a.X, b.X), FixedNumber::Min(a.Y, b.Y)};
    }
    static constexpr FixedVector2 Max(FixedVector2 a, FixedVector2 b)
    {
        return {FixedNumber::Max(a.X, b.X), FixedNumber::Max(a.Y, b.Y)};
    }
    static constexpr FixedVector2 Abs(FixedVector2 a) { return {FixedNumber::Abs(a.X), FixedNumber::Abs(a.Y)}; }

    // "(x, y)" with each component in FixedNumber's text form.
    std::string ToString() const;

    // Only declared here because the type is still incomplete inside its own body; the inline
    // definitions follow the struct.
    static const FixedVector2 Zero;
    static const FixedVector2 One;
};

inline constexpr FixedVector2 FixedVector2::Zero{};
inline constexpr FixedVector2 FixedVector2::One{FixedNumber::One, FixedNumber::One};

std::ostream& operator<<(std::ostream& out, FixedVector2 value);

} // namespace Brenso
