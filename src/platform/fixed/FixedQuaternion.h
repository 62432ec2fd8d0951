// FixedQuaternion: deterministic rotation for synced transforms. Pieces only turn about the axis
// out of the screen, but any axis is supported. Angles given to and read from it are degrees.
#pragma once

#include <iosfwd>
#include <string>

#include "platform/fixed/FixedVector3.h"

namespace Brenso {

struct FixedQuaternion {
    FixedNumber X;
    FixedNumber Y;
    FixedNumber Z;
    FixedNumber W = FixedNumber::One;

    constexpr FixedQuaternion() = default;
    constexpr FixedQuaternion(FixedNumber x, FixedNumber y, FixedNumber z, FixedNumber w) : X(x), Y(y), Z(z), W(w) {}

    static constexpr FixedQuaternion Identity() { return {}; }
    // Rotation by z degrees about z, then x about x, then y about y (the usual engine order).
    static FixedQuaternion Euler(FixedNumber xDegrees, FixedNumber yDegrees, FixedNumber zDegrees);
    static FixedQuaternion Euler(FixedVector3 degrees) { return Euler(degrees.X, degrees.Y, degrees.Z); }
    // Rotation of angleDegrees about axis (normalised here; a zero axis gives the identity).
    static FixedQuaternion AngleAxis(FixedNumber angleDegrees, FixedVector3 axis);

    // Euler angles in degrees, each in [0, 360), inverse of Euler for the same order.
    FixedVector3 EulerAngles() const;
    // Signed angle about z in radians in [-Pi, Pi], for rotations about z (a body's angle).
    FixedNumber AngleAboutZ() const;

    friend FixedQuaternion operator*(const FixedQuaternion& a, const FixedQuaternion& b)
    {
        return {a.W * b.X + a.X * b.W + a.Y * b.Z - a.Z * b.Y, a.W * b.Y - a.X * b.Z + a.Y * b.W + a.Z * b.X,
                a.W * b.Z + a.X * b.Y - a.Y * b.X + a.Z * b.W, a.W * b.W - a.X * b.X - a.Y * b.Y - a.Z * b.Z};
    }
    // Rotates a vector.
    friend FixedVector3 operator*(const FixedQuaternion& q, FixedVector3 v)
    {
        const FixedVector3 u{q.X, q.Y, q.Z};
        const FixedVector3 t = FixedVector3::Cross(u, v) * FixedNumber::Two;
        return v + t * q.W + FixedVector3::Cross(u, t);
    }
    friend constexpr bool operator==(const FixedQuaternion& a, const FixedQuaternion& b) = default;

    FixedQuaternion Inverse() const { return {-X, -Y, -Z, W}; }

    // "(x, y, z, w)".
    std::string ToString() const;
};

std::ostream& operator<<(std::ostream& out, const FixedQuaternion& value);

} // namespace Brenso
