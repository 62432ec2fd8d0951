// FixedVector3: the deterministic 3D vector used for synced transforms (z is depth for 2D play).
#pragma once

#include <iosfwd>
#include <string>

#include "platform/fixed/FixedVector2.h"

namespace Brenso {

// Does 3D vector arithmetic component by component, with the rounding and saturation of
// FixedNumber. The compound operators go through the binary ones, and Length, Normalized and
// Distance all rest on LengthSquared and the integer square root. FixedQuaternion takes its
// rotation axes from here and rotates vectors with Cross.
struct FixedVector3 {
    FixedNumber X;
    FixedNumber Y;
    FixedNumber Z;

    constexpr FixedVector3() = default;
    constexpr FixedVector3(FixedNumber x, FixedNumber y, FixedNumber z) : X(x), Y(y), Z(z) {}
    // Not explicit, so a 2D vector converts silently to a 3D one with Z zero; XY goes back and
    // drops Z.
    constexpr FixedVector3(FixedVector2 xy, FixedNumber z = FixedNumber::Zero) : X(xy.X), Y(xy.Y), Z(z) {}
    static constexpr FixedVector3 FromInt(int64_t x, int64_t y, int64_t z)
    {
        return {FixedNumber::FromInt(x), FixedNumber::FromInt(y), FixedNumber::FromInt(z)};
    }
    static FixedVector3 FromFloat(float x, float y, float z)
    {
        return {FixedNumber::FromFloat(x), FixedNumber::FromFloat(y), FixedNumber::FromFloat(z)};
    }

    constexpr FixedVector2 XY() const { return {X, Y}; }

    friend constexpr FixedVector3 operator+(FixedVector3 a, FixedVector3 b)
    {
        return {a.X + b.X, a.Y + b.Y, a.Z + b.Z};
    }
    friend constexpr FixedVector3 operator-(FixedVector3 a, FixedVector3 b)
    {
        return {a.X - b.X, a.Y - b.Y, a.Z - b.Z};
    }
    friend constexpr FixedVector3 operator-(FixedVector3 a) { return {-a.X, -a.Y, -a.Z}; }
    friend constexpr FixedVector3 operator*(FixedVector3 a, FixedNumber s) { return {a.X * s, a.Y * s, a.Z * s}; }
    friend constexpr FixedVector3 operator*(FixedNumber s, FixedVector3 a) { return a * s; }
    friend constexpr FixedVector3 operator/(FixedVector3 a, FixedNumber s) { return {a.X / s, a.Y / s, a.Z / s}; }
    constexpr FixedVector3& operator+=(FixedVector3 o) { return *this = *this + o; }
    constexpr FixedVector3& operator-=(FixedVector3 o) { return *this = *this - o; }
    constexpr FixedVector3& operator*=(FixedNumber s) { return *this = *this * s; }
    // Exact comparison of raw bits, with no tolerance for rounding.
    friend constexpr bool operator==(FixedVector3 a, FixedVector3 b) = default;

    // The sum of the three squares has to stay below 2^31, as in FixedVector2.
    constexpr FixedNumber LengthSquared() const { return X * X + Y * Y + Z * Z; }
    FixedNumber Length() const { return FixedNumber::Sqrt(LengthSquared()); }
    FixedVector3 Normalized() const
    {
        const FixedNumber length = Length();
        // Without this test the division would saturate the components to the range limits.
        // FixedQuaternion::AngleAxis relies on the exact zero result to detect an axis without
        // direction.
        if (length == FixedNumber::Zero)
            return {};
        return *this / length;
    }

    static constexpr FixedNumber Dot(FixedVector3 a, FixedVector3 b) { return a.X * b.X + a.Y * b.Y + a.Z * b.Z; }
    static constexpr FixedVector3 Cross(FixedVector3 a, FixedVector3 b)
    {
        // Right-handed order: (1, 0, 0) with (0, 1, 0) gives (0, 0, 1). Swapping a and b flips the
        // sign, and the Z part matches FixedVector2::Cross.
        return {a.Y * b.Z - a.Z * b.Y, a.Z * b.X - a.X * b.Z, a.X * b.Y - a.Y * b.X};
    }
    static FixedNumber Distance(FixedVector3 a, FixedVector3 b) { return (a - b).Length(); }
    // t is not clamped, so values outside 0 to 1 extrapolate along the line.
    static constexpr FixedVector3 Lerp(FixedVector3 a, FixedVector3 b, FixedNumber t) { return a + (b - a) * t; }

    // "(x, y, z)".
    std::string ToString() const;

    // Defined after the struct, once the type is complete.
    static const FixedVector3 Zero;
    static const FixedVector3 One;
};

inline constexpr FixedVector3 FixedVector3::Zero{};
inline constexpr FixedVector3 FixedVector3::One{FixedNumber::One, FixedNumber::One, FixedNumber::One};

std::ostream& operator<<(std::ostream& out, const FixedVector3& value);

} // namespace Brenso
