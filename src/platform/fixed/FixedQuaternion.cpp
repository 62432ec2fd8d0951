// FixedQuaternion construction from angles and back, by the fixed-point trigonometry.
#include "platform/fixed/FixedQuaternion.h"

#include <ostream>

namespace Brenso {
namespace {

// Turns degrees into quaternions through the sine and cosine of the half angle, and reads angles
// back with Atan2 on sums of component products. The reading formulas assume a unit quaternion and
// the factor order used in Euler, so a change to that order must reach EulerAngles too.
// EulerAngles wraps its results into one turn of degrees, while AngleAboutZ stays in signed
// radians.
FixedNumber HalfRadians(FixedNumber degrees) { return degrees * FixedNumber::Deg2Rad * FixedNumber::Half; }

FixedNumber DegreesInTurn(FixedNumber radians)
{
    FixedNumber degrees = radians * FixedNumber::Rad2Deg;
    // One correction each way is enough because Atan2 stays within half a turn: -90 becomes 270.
    if (degrees < FixedNumber::Zero)
        degrees += FixedNumber::FromInt(360);
    if (degrees >= FixedNumber::FromInt(360))
        degrees -= FixedNumber::FromInt(360);
    return degrees;
}

} // namespace

FixedQuaternion FixedQuaternion::Euler(FixedNumber xDegrees, FixedNumber yDegrees, FixedNumber zDegrees)
{
    const FixedNumber hx = HalfRadians(xDegrees), hy = HalfRadians(yDegrees), hz = HalfRadians(zDegrees);
    const FixedQuaternion qx{FixedNumber::Sin(hx), {}, {}, FixedNumber::Cos(hx)};
    const FixedQuaternion qy{{}, FixedNumber::Sin(hy), {}, FixedNumber::Cos(hy)};
    const FixedQuaternion qz{{}, {}, FixedNumber::Sin(hz), FixedNumber::Cos(hz)};
    return qy * qx * qz;
}

FixedQuaternion FixedQuaternion::AngleAxis(FixedNumber angleDegrees, FixedVector3 axis)
{
    const FixedVector3 unit = axis.Normalized();
    // Normalized also gives zero for an axis whose components are all below 2^-16 in size, as
    // their squares round down to nothing.
    if (unit == FixedVector3::Zero)
        return Identity();
    const FixedNumber half = HalfRadians(angleDegrees);
    const FixedNumber s = FixedNumber::Sin(half);
    return {unit.X * s, unit.Y * s, unit.Z * s, FixedNumber::Cos(half)};
}

FixedVector3 FixedQuaternion::EulerAngles() const
{
    const FixedNumber two = FixedNumber::Two;
    // The clamp keeps rounding from pushing the sine past 1 and the value under the root below
    // zero.
    const FixedNumber sinX = FixedNumber::Clamp(two * (W * X - Y * Z), -FixedNumber::One, FixedNumber::One);
    // The root is never negative, so x lies within 90 degrees of zero before wrapping.
    const FixedNumber cosX = FixedNumber::Sqrt(FixedNumber::One - sinX * sinX);
    const FixedNumber x = FixedNumber::Atan2(sinX, cosX);
    const FixedNumber y = FixedNumber::Atan2(two * (W * Y + X * Z), FixedNumber::One - two * (X * X + Y * Y));
    const FixedNumber z = FixedNumber::Atan2(two * (W * Z + X * Y), FixedNumber::One - two * (X * X + Z * Z));
    return {DegreesInTurn(x), DegreesInTurn(y), DegreesInTurn(z)};
}

FixedNumber FixedQuaternion::AngleAboutZ() const
{
    const FixedNumber two = FixedNumber::Two;
    // With X and Y zero the arguments are 2WZ and 1 - 2ZZ, the sine and cosine of the full angle.
    return FixedNumber::Atan2(two * (W * Z + X * Y), FixedNumber::One - two * (Y * Y + Z * Z));
}

std::string FixedQuaternion::ToString() const
{
    return "(" + X.ToString() + ", " + Y.ToString() + ", " + Z.ToString() + ", " + W.ToString() + ")";
}

std::ostream& operator<<(std::ostream& out, const FixedQuaternion& value) { return out << value.ToString(); }

} // namespace Brenso
