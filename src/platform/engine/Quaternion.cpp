// Euler order z, x, y (applied in that order): q = qy * qx * qz.
#include "platform/engine/Quaternion.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cmath>
#include <numbers>

namespace Brenso::Engine {

namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

// The shortcuts below give exactly what the library calls would: fmod of a value under the
// modulus is the value, sin(+-0) is +-0 and cos(+-0) is 1, asin(+-0) is +-0 and atan2(+-0, x > 0)
// is +-0. A 2D scene turns about z only, so most conversions meet them.
float Wrap360(float degrees)
{
    float d = degrees > -360.0f && degrees < 360.0f ? degrees : std::fmod(degrees, 360.0f);
    if (d < 0.0f)
        d += 360.0f;
    if (d >= 359.9999f)
        d = 0.0f;
    return d;
}

float Atan2(float y, float x) { return y == 0.0f && x > 0.0f ? y : std::atan2(y, x); }
} // namespace

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis)
{
    const float length = axis.Magnitude();
    if (length == 0.0f)
        return Identity();
    const float half = degrees * kDegToRad * 0.5f;
    if (half == 0.0f) {
        const float s = half / length;
        return {axis.x * s, axis.y * s, axis.z * s, 1.0f};
    }
    const float s = std::sin(half) / length;
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

namespace {
// AngleAxis about an axis of the frame: its length is exactly 1, so the division by it changes
// nothing and is left out.
Quaternion AboutFrameAxis(float degrees, Vector3 axis)
{
    const float half = degrees * kDegToRad * 0.5f;
    if (half == 0.0f)
        return {axis.x * half, axis.y * half, axis.z * half, 1.0f};
    const float s = std::sin(half);
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

bool IsPositiveZero(float value) { return std::bit_cast<std::uint32_t>(value) == 0; }

// The x and y of EulerAngles in radians, with the sine of x both came from.
struct Tilt {
    float sinX;
    float ax;
    float ay;
};
Tilt TiltOf(const Quaternion& q)
{
    // Inverse of qy * qx * qz: read the rotation matrix entries.
    const float x = q.x, y = q.y, z = q.z, w = q.w;
    Tilt tilt;
    tilt.sinX = std::clamp(2.0f * (w * x - y * z), -1.0f, 1.0f);
    tilt.ax = tilt.sinX == 0.0f ? tilt.sinX : std::asin(tilt.sinX);
    if (std::fabs(tilt.sinX) < 0.9999f)
        tilt.ay = Atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y));
    else
        // Gimbal lock: put the whole turn into y.
        tilt.ay = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
    return tilt;
}
} // namespace

Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees)
{
    const Quaternion qz = AboutFrameAxis(zDegrees, {0, 0, 1});
    // Turns of +0 about x and y are the identity, and so is their product, bit for bit: a turn
    // about z alone skips making them.
    if (IsPositiveZero(xDegrees) && IsPositiveZero(yDegrees))
        return Identity() * qz;
    const Quaternion qx = AboutFrameAxis(xDegrees, {1, 0, 0});
    const Quaternion qy = AboutFrameAxis(yDegrees, {0, 1, 0});
    return qy * qx * qz;
}

Vector3 Quaternion::EulerAngles() const
{
    const Tilt tilt = TiltOf(*this);
    const float az = std::fabs(tilt.sinX) < 0.9999f ? Atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z))
                                                    : 0.0f; // gimbal lock: the whole turn is in y
    return {Wrap360(tilt.ax * kRadToDeg), Wrap360(tilt.ay * kRadToDeg), Wrap360(az * kRadToDeg)};
}

Vector2 Quaternion::EulerAnglesXY() const
{
    const Tilt tilt = TiltOf(*this);
    return {Wrap360(tilt.ax * kRadToDeg), Wrap360(tilt.ay * kRadToDeg)};
}

Quaternion Quaternion::Normalized() const
{
    const float n = std::sqrt(x * x + y * y + z * z + w * w);
    if (n == 0.0f)
        return Identity();
    return {x / n, y / n, z / n, w / n};
}

Quaternion Quaternion::operator*(const Quaternion& o) const
{
    // Hamilton product: (a * b) * v equals a * (b * v), so swapping the operands gives another
    // rotation.
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vector3 Quaternion::operator*(Vector3 v) const
{
    const Vector3 u{x, y, z};
    // Short form of q * v * inverse(q), valid only for a unit quaternion. For 90 degrees about z
    // and v = (1, 0, 0): t = (0, 1.414, 0), t * w = (0, 1, 0) and the last cross product is (-1,
    // 0, 0), which sums to (0, 1, 0).
    const Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * w + Vector3::Cross(u, t);
}

} // namespace Brenso::Engine
