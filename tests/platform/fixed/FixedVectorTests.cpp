// Fixed vectors and rotations: the algebra the physics and synced transforms rely on.
#include "platform/fixed/FixedQuaternion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <sstream>

using namespace Brenso;

namespace {

// Checks the fixed-point vectors and quaternions against hand-computed results and against each
// other. Operands are built from doubles or integers; results that are exactly representable are
// compared for equality, and the rest through ExpectNear or a small tolerance. The rotation tests
// take degrees in, build quaternions in two ways, rotate vectors with them and read angles back,
// so a wrong sign or axis order shows up at some stage.
FixedNumber D(double v) { return FixedNumber::FromDouble(v); }

// Compares component by component in double, and prints the whole actual vector on a mismatch so
// that one bad component can be seen in context.
void ExpectNear(FixedVector3 actual, FixedVector3 expected, double tolerance = 1e-6)
{
    EXPECT_NEAR(actual.X.ToDouble(), expected.X.ToDouble(), tolerance) << actual;
    EXPECT_NEAR(actual.Y.ToDouble(), expected.Y.ToDouble(), tolerance) << actual;
    EXPECT_NEAR(actual.Z.ToDouble(), expected.Z.ToDouble(), tolerance) << actual;
}

TEST(FixedVector2Test, AlgebraAndText)
{
    const FixedVector2 a{D(3), D(4)}, b{D(-1), D(2)};
    EXPECT_EQ(a.Length(), D(5));
    EXPECT_EQ(FixedVector2::Dot(a, b), D(5));
    // 3 * 2 - 4 * (-1) = 10; swapping the operands would flip the sign.
    EXPECT_EQ(FixedVector2::Cross(a, b), D(10));
    // With a scalar on the right the result is (s * y, -s * x), and with it on the left (-s * y, s
    // * x), so the two forms are opposites.
    EXPECT_EQ(FixedVector2::Cross(a, D(2)), (FixedVector2{D(8), D(-6)}));
    EXPECT_EQ(FixedVector2::Cross(D(2), a), (FixedVector2{D(-8), D(6)}));
    EXPECT_NEAR(a.Normalized().X.ToDouble(), 0.6, 1e-9);
    EXPECT_NEAR(a.Normalized().Y.ToDouble(), 0.8, 1e-9);
    // A zero vector has no direction and must come back unchanged, not as a division by its zero
    // length.
    EXPECT_EQ(FixedVector2::Zero.Normalized(), FixedVector2::Zero);
    // Developer output of a vector sum (0, -0.3) + 1.705405 * (0, 0.1759113).
    const FixedVector2 sum = FixedVector2::FromFloat(0.0f, -0.3f) +
                             FixedNumber::FromFloat(1.705405f) * FixedVector2::FromFloat(0.0f, 0.1759113f);
    // The y terms nearly cancel, leaving about 1e-8. The prefix demands a small positive number in
    // plain decimals: a minus sign, an exact zero or an exponent at the front would not match.
    EXPECT_EQ(sum.ToString().substr(0, 7), "(0, 0.0");
    std::ostringstream out;
    out << FixedVector2{D(1.5), D(-2)};
    EXPECT_EQ(out.str(), "(1.5, -2)");
}

TEST(FixedQuaternionTest, EulerAboutZMatchesAngleAxisAndRotatesVectors)
{
    const FixedNumber angles[] = {D(0), D(30), D(90), D(-45), D(180), D(270)};
    for (FixedNumber angle : angles) {
        const FixedQuaternion euler = FixedQuaternion::Euler(D(0), D(0), angle);
        // The axis has length 5 on purpose: AngleAxis has to normalise it, or Z would differ from
        // the Euler result.
        const FixedQuaternion axis = FixedQuaternion::AngleAxis(angle, FixedVector3::FromInt(0, 0, 5));
        // A quaternion and its negative are the same rotation, but comparing components requires
        // both constructions to choose the same sign as well.
        EXPECT_NEAR(euler.Z.ToDouble(), axis.Z.ToDouble(), 1e-8);
        EXPECT_NEAR(euler.W.ToDouble(), axis.W.ToDouble(), 1e-8);
        const double radians = angle.ToDouble() * std::numbers::pi / 180;
        ExpectNear(euler * FixedVector3::FromInt(1, 0, 0),
                   FixedVector3{D(std::cos(radians)), D(std::sin(radians)), D(0)});
        const double about = euler.AngleAboutZ().ToDouble();
        // Sine and cosine are compared instead of the angle because 270 degrees may equally be
        // reported as -90.
        EXPECT_NEAR(std::sin(about), std::sin(radians), 1e-6) << angle;
        EXPECT_NEAR(std::cos(about), std::cos(radians), 1e-6) << angle;
    }
    // Without a usable axis the angle is ignored and no rotation results.
    EXPECT_EQ(FixedQuaternion::AngleAxis(D(40), FixedVector3::Zero), FixedQuaternion::Identity());
}

TEST(FixedQuaternionTest, EulerAnglesRoundTrip)
{
    // Angles must come back in the same form: 350 and 300 are expected as such, not as -10 and
    // -60. A zero must not return as just under 360 either, since ExpectNear compares plain
    // numbers and knows nothing of wrapping.
    const FixedVector3 cases[] = {FixedVector3::FromInt(10, 20, 30), FixedVector3::FromInt(0, 0, 300),
                                  FixedVector3::FromInt(45, 0, 0), FixedVector3::FromInt(0, 120, 0),
                                  FixedVector3::FromInt(350, 15, 200)};
    for (const FixedVector3& degrees : cases)
        ExpectNear(FixedQuaternion::Euler(degrees).EulerAngles(), degrees, 1e-4);
    // z first, then x: (1,0,0) turned 90 about z is (0,1,0), then 90 about x is (0,0,1).
    ExpectNear(FixedQuaternion::Euler(D(90), D(0), D(90)) * FixedVector3::FromInt(1, 0, 0),
               FixedVector3::FromInt(0, 0, 1));
}

} // namespace
