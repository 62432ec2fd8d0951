// Euler order z, x, y (applied in that order): q = qy * qx * qz.
#include "platform/engine/Quaternion.h"

#include <algorithm>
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

Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees)
{
    const Quaternion qx = AngleAxis(xDegrees, {1, 0, 0});
    const Quaternion qy = AngleAxis(yDegrees, {0, 1, 0});
    const Quaternion qz = AngleAxis(zDegrees, {0, 0, 1});
    return qy * qx * qz;
}

Vector3 Quaternion::EulerAngles() const
{
    // Inverse of qy * qx * qz: read the rotation matrix entries.
    const float sinX = std::clamp(2.0f * (w * x - y * z), -1.0f, 1.0f);
    const float ax = sinX == 0.0f ? sinX : std::asin(sinX);
    float ay;
    float az;
    if (std::fabs(sinX) < 0.9999f) {
        ay = Atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y));
        az = Atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z));
    } else {
        // Gimbal lock: put the whole turn into y.
        ay = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
        az = 0.0f;
    }
    return {Wrap360(ax * kRadToDeg), Wrap360(ay * kRadToDeg), Wrap360(az * kRadToDeg)};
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
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vector3 Quaternion::operator*(Vector3 v) const
{
    const Vector3 u{x, y, z};
    const Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * w + Vector3::Cross(u, t);
}

} // namespace Brenso::Engine
