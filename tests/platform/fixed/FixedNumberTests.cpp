// FixedNumber: exact conversions, defined edge behaviour and accuracy of the integer math.
#include "platform/fixed/FixedNumber.h"
#include "platform/fixed/FixedKernels.h"
#include "platform/fixed/PortableInt128.h"

#include <gtest/gtest.h>

#include "XorShift64.h"

#include <cmath>
#include <limits>
#include <numbers>

using Brenso::FixedNumber;

namespace {

// Raw values are counts of 2^-32, so these two bounds stand for numbers from -2^31 up to one step
// below 2^31. Every saturation check below compares against them.
constexpr int64_t MaxRaw = std::numeric_limits<int64_t>::max();
constexpr int64_t MinRaw = std::numeric_limits<int64_t>::min();

// Builds a number straight from its bits, so a test can name a single step such as Raw(1). D goes
// through a double instead, which is exact for short binary fractions like -2.75 but truncates
// values like 0.001.
FixedNumber Raw(int64_t raw) { return FixedNumber::FromRaw(raw); }
FixedNumber D(double v) { return FixedNumber::FromDouble(v); }

TEST(FixedNumberConversion, FloatAndDoubleTruncateInTheirOwnPrecision)
{
    struct Case {
        float value;
        int64_t raw;
    };
    // Expected values follow from the float's own 24 bits, not from the decimal text: 0.2f is
    // 13421773 * 2^-26, and times 2^32 that is 13421773 * 64 = 858993472, whereas the decimal 0.2
    // would give 858993459. Out-of-range floats clamp to the nearer bound, and NaN becomes zero.
    const Case floats[] = {{0.2f, 858993472},
                           {0.05f, 214748368},
                           {9.8f, 42090680320},
                           {0.174f, 747324288},
                           {1.0f / 30.0f, 143165584},
                           {0.5f, int64_t(1) << 31},
                           {-0.2f, -858993472},
                           {0.0f, 0},
                           {1e30f, MaxRaw},
                           {-1e30f, MinRaw},
                           {NAN, 0}};
    for (const Case& c : floats)
        EXPECT_EQ(FixedNumber::FromFloat(c.value).Raw(), c.raw) << c.value;
    // 1.6 * 2^32 is 6871947673.6, and the fraction is dropped toward zero. The negative case tells
    // this apart from flooring, which would give -6871947674.
    EXPECT_EQ(FixedNumber::FromDouble(1.6).Raw(), 6871947673);
    EXPECT_EQ(FixedNumber::FromDouble(-1.6).Raw(), -6871947673);
    EXPECT_EQ(FixedNumber::FromInt(-3).Raw(), -3 * FixedNumber::OneRaw);
    // 2^40 is a whole number far above the largest integer part, so the conversion must clamp
    // rather than shift the high bits away.
    EXPECT_EQ(FixedNumber::FromInt(int64_t(1) << 40).Raw(), MaxRaw);
}

TEST(FixedNumberConversion, IntegerPartsAndText)
{
    // ToInt drops the fraction toward zero, while Floor goes down: -2.75 becomes -2 here, yet
    // -2.25 floors to -3 below.
    EXPECT_EQ(D(-2.75).ToInt(), -2);
    EXPECT_EQ(D(2.75).ToInt(), 2);
    EXPECT_EQ(D(-2.25).Floor(), FixedNumber::FromInt(-3));
    EXPECT_EQ(D(-2.25).Ceiling(), FixedNumber::FromInt(-2));
    EXPECT_EQ(FixedNumber::FromInt(7).ToString(), "7");
    EXPECT_EQ(D(-1.5).ToString(), "-1.5");
    // The expected text is the value rounded to ten decimals with trailing zeros dropped: 0.2f is
    // 0.20000000298..., which rounds to 0.2000000030. One raw step, about 2.3e-10, still shows a
    // digit, and its minus sign must survive although the whole part is 0.
    EXPECT_EQ(FixedNumber::FromFloat(0.2f).ToString(), "0.200000003");
    EXPECT_EQ(Raw(1).ToString(), "0.0000000002");
    EXPECT_EQ(Raw(-1).ToString(), "-0.0000000002");
    EXPECT_FLOAT_EQ(D(-3.25).ToFloat(), -3.25f);
}

TEST(FixedNumberArithmetic, RoundsAsDocumented)
{
    // Product rounds toward negative infinity: 3 * 2^-32 * 0.5 = 1.5 ulp -> 1, and -1.5 ulp -> -2.
    EXPECT_EQ((Raw(3) * FixedNumber::Half).Raw(), 1);
    EXPECT_EQ((Raw(-3) * FixedNumber::Half).Raw(), -2);
    // Quotient truncates toward zero.
    EXPECT_EQ((FixedNumber::One / FixedNumber::FromInt(3)).Raw(), 1431655765);
    // 2^32 / 3 is 1431655765.33, so both signs keep the same magnitude. A flooring quotient would
    // end in 766 for the negative one.
    EXPECT_EQ((-FixedNumber::One / FixedNumber::FromInt(3)).Raw(), -1431655765);
    EXPECT_EQ((FixedNumber::FromInt(1000) / FixedNumber::FromInt(8)), D(125));
    EXPECT_EQ(D(1.5) * D(-2.5), D(-3.75));
    // A plain integer operand counts whole units, not raw steps.
    EXPECT_EQ(D(7) * 3, FixedNumber::FromInt(21));
    EXPECT_EQ(D(7) / 2, D(3.5));
}

// The fast paths of product and quotient must give exactly the portable 128-bit results.
TEST(FixedNumberArithmetic, FastPathsMatchThePortableDefinition)
{
    // A fixed seed repeats the same operands on each run, so a failure can be reproduced. It must
    // not be zero, because xorshift never leaves the zero state.
    XorShift64 random(0x9E3779B97F4A7C15ull);
    for (int i = 0; i < 20000; ++i) {
        // Shifts of 0 to 62 spread the operands over all magnitudes. Without them nearly all would
        // be huge and most products would only test saturation. A shift of 62 leaves -2 to 1, so
        // zero does occur.
        const int shiftA = static_cast<int>(random.Next() % 63), shiftB = static_cast<int>(random.Next() % 63);
        const int64_t a = static_cast<int64_t>(random.Next()) >> shiftA,
                      b = static_cast<int64_t>(random.Next()) >> shiftB;
        const __int128 product = static_cast<__int128>(a) * b;
        // The right shift of a negative value floors, which is the product's rounding rule. The
        // clamp must come after it, while the value is still 128 bits wide.
        const __int128 shifted = product >> 32;
        const int64_t expectedProduct =
            shifted > MaxRaw ? MaxRaw : (shifted < MinRaw ? MinRaw : static_cast<int64_t>(shifted));
        ASSERT_EQ((Raw(a) * Raw(b)).Raw(), expectedProduct) << a << " * " << b;
        // The 128-bit reference division below is undefined for a zero divisor.
        // OverflowAndDivisionByZeroSaturate covers that case with fixed expectations.
        if (b == 0)
            continue;
        // The scaled dividend reaches at most 2^95 in magnitude, so it fits. C++ division
        // truncates toward zero, unlike the shift used for the product.
        const __int128 quotient = (static_cast<__int128>(a) * (int64_t(1) << 32)) / b;
        const int64_t expectedQuotient =
            quotient > MaxRaw ? MaxRaw : (quotient < MinRaw ? MinRaw : static_cast<int64_t>(quotient));
        ASSERT_EQ((Raw(a) / Raw(b)).Raw(), expectedQuotient) << a << " / " << b;
    }
}

TEST(FixedNumberArithmetic, HalvedIsExactlyTheProductWithHalf)
{
    // Odd negatives are where a shift and a division part ways: the product floors.
    const int64_t raws[] = {0, 1, -1, 2, -2, 3, -3, 4294967295, -4294967295, MaxRaw, MinRaw, MaxRaw - 1, MinRaw + 1};
    // For raw -1 the exact half is -0.5 steps: the product floors it to -1, while an integer
    // division by 2 would give 0.
    for (const int64_t raw : raws)
        EXPECT_EQ(Raw(raw).Halved().Raw(), (Raw(raw) * FixedNumber::Half).Raw()) << raw;
    XorShift64 random(0xD1B54A32D192ED03ull);
    for (int i = 0; i < 2000; ++i) {
        // The left operand of >> is evaluated first since C++17, so the word is drawn before its
        // shift and the sequence stays repeatable.
        const int64_t raw = static_cast<int64_t>(random.Next()) >> (random.Next() % 63);
        ASSERT_EQ(Raw(raw).Halved().Raw(), (Raw(raw) * FixedNumber::Half).Raw()) << raw;
    }
}

TEST(FixedNumberArithmetic, OverflowAndDivisionByZeroSaturate)
{
    const FixedNumber big = FixedNumber::MaxValue, small = FixedNumber::MinValue;
    EXPECT_EQ((big + FixedNumber::One).Raw(), MaxRaw);
    EXPECT_EQ((small - FixedNumber::One).Raw(), MinRaw);
    EXPECT_EQ((big * FixedNumber::Two).Raw(), MaxRaw);
    EXPECT_EQ((big * -FixedNumber::Two).Raw(), MinRaw);
    // The range holds one more negative value than positive ones. Negating MinRaw gives 2^63, one
    // past MaxRaw, so negation and Abs have to clamp.
    EXPECT_EQ((-small).Raw(), MaxRaw);
    EXPECT_EQ(FixedNumber::Abs(small).Raw(), MaxRaw);
    // The dividend's sign picks the bound when the divisor is zero, and zero over zero gives zero.
    EXPECT_EQ((FixedNumber::One / FixedNumber::Zero).Raw(), MaxRaw);
    EXPECT_EQ((-FixedNumber::One / FixedNumber::Zero).Raw(), MinRaw);
    EXPECT_EQ((FixedNumber::Zero / FixedNumber::Zero).Raw(), 0);
    EXPECT_EQ((small / -FixedNumber::One).Raw(), MaxRaw);
    EXPECT_EQ((FixedNumber::FromInt(1 << 30) / Raw(1)).Raw(), MaxRaw);
    EXPECT_EQ((FixedNumber::One / 0).Raw(), MaxRaw);
    // -0.5 / -2^-32: the shifted dividend is -2^63, whose 64-bit quotient by -1 would trap.
    EXPECT_EQ((Raw(-(int64_t(1) << 31)) / Raw(-1)).Raw(), MaxRaw);
    // Here the quotient is exactly -2^63, which is representable, so MinRaw is the true result and
    // not a clamped one.
    EXPECT_EQ((Raw(-(int64_t(1) << 31)) / Raw(1)).Raw(), MinRaw);
}

// Products whose shifted value is the last one inside the range, or the first past it: the
// processor's path and the portable two-halves path decide the fit alike.
TEST(FixedNumberArithmetic, ProductsAtTheEdgeOfTheRange)
{
    // This is the raw count 2^32 as an integer, not the FixedNumber constant of the same name,
    // because the table holds raw operands.
    constexpr int64_t One = FixedNumber::OneRaw;
    struct Case {
        int64_t a, b, expected;
    };
    // Each expectation is a * b / 2^32, floored and then clamped. For example 2^33 * 2^62 = 2^95,
    // which shifts down to 2^63, one above MaxRaw, and so saturates.
    const Case cases[] = {
        {MaxRaw, One, MaxRaw},                                  // exactly the largest
        {MinRaw, One, MinRaw},                                  // exactly the smallest
        {MaxRaw, One - 1, MaxRaw - (int64_t(1) << 31)},         // high half 2^31 - 1: fits
        {MinRaw, One - 1, MinRaw + (int64_t(1) << 31)},         // high half -2^31: fits
        {MaxRaw, One + 1, MaxRaw},                              // just past the top
        {MinRaw, One + 1, MinRaw},                              // just past the bottom
        {MinRaw, -One, MaxRaw},                                 // 2^63 itself
        {MaxRaw, -One, -MaxRaw},                                // its mirror fits
        {int64_t(1) << 33, int64_t(1) << 62, MaxRaw},           // high half 2^31
        {int64_t(1) << 33, (int64_t(1) << 62) - 1, MaxRaw - 1}, // one step inside
        {int64_t(1) << 33, -(int64_t(1) << 62) - 1, MinRaw},    // one step below
        {-1, 1, -1},                                            // rounds toward negative infinity
    };
    using Portable = Brenso::FixedKernels<Brenso::PortableInt128>;
    for (const Case& c : cases) {
        EXPECT_EQ((Raw(c.a) * Raw(c.b)).Raw(), c.expected) << c.a << " * " << c.b;
        // Swapping the operands must not change the result, even where a path treats its two
        // factors differently.
        EXPECT_EQ((Raw(c.b) * Raw(c.a)).Raw(), c.expected) << c.b << " * " << c.a;
        // Calling the kernel directly tests the portable path whichever path the operator takes on
        // this machine.
        EXPECT_EQ(Portable::Multiply(c.a, c.b), c.expected) << c.a << " * " << c.b << " (portable)";
    }
}

TEST(FixedNumberHelpers, RoundHalfToEvenAndClamp)
{
    struct Case {
        double in, out;
    };
    // Ties go to the even neighbour, so 2.5 gives 2 but 3.5 gives 4. Halves are exact in binary,
    // which makes these true ties.
    const Case cases[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {2.4, 2}, {2.6, 3}, {-2.6, -3}, {0.5, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(FixedNumber::Round(D(c.in)), D(c.out)) << c.in;
    EXPECT_EQ(FixedNumber::Clamp(D(5), D(-1), D(2)), D(2));
    EXPECT_EQ(FixedNumber::Clamp(D(-5), D(-1), D(2)), D(-1));
    EXPECT_EQ(FixedNumber::Min(D(1), D(-1)), D(-1));
    EXPECT_EQ(FixedNumber::Max(D(1), D(-1)), D(1));
    EXPECT_EQ(FixedNumber::Epsilon, D(0.001));
}

TEST(FixedNumberMath, SqrtIsTheExactFloorRoot)
{
    EXPECT_EQ(FixedNumber::Sqrt(D(4)), D(2));
    EXPECT_EQ(FixedNumber::Sqrt(D(0.25)), D(0.5));
    // A negative input yields zero rather than an error.
    EXPECT_EQ(FixedNumber::Sqrt(D(-4)), FixedNumber::Zero);
    EXPECT_EQ(FixedNumber::Sqrt(FixedNumber::Zero), FixedNumber::Zero);
    const int64_t raws[] = {1,
                            2,
                            3,
                            12345,
                            int64_t(1) << 32,
                            (int64_t(1) << 32) + 1,
                            987654321987,
                            int64_t(1) << 40,
                            (int64_t(1) << 52) - 1,
                            MaxRaw / 3,
                            MaxRaw};
    for (int64_t raw : raws) {
        // The root of raw / 2^32, scaled back by 2^32, equals the integer root of raw * 2^32.
        // Integers are used because a double lacks the bits for an exact check. For raw 2, n is
        // 2^33 and r is 92681: its square is below n and that of 92682 is above.
        const unsigned __int128 n = static_cast<unsigned __int128>(raw) << 32;
        const unsigned __int128 r = static_cast<uint64_t>(FixedNumber::Sqrt(Raw(raw)).Raw());
        EXPECT_TRUE(r * r <= n && (r + 1) * (r + 1) > n) << raw;
    }
}

TEST(FixedNumberMath, TrigonometryMatchesReferenceWithinAFewUnits)
{
    const double ulp = 1.0 / 4294967296.0;
    for (int i = -4000; i <= 4000; i += 7) {
        const FixedNumber a = Raw(int64_t(i) * 9000000LL); // about +-8.4 rad, beyond one turn
        // The reference gets the angle read back from the fixed value, so input rounding adds
        // nothing to the error measured.
        const double x = a.ToDouble();
        EXPECT_NEAR(FixedNumber::Sin(a).ToDouble(), std::sin(x), 8 * ulp) << x;
        EXPECT_NEAR(FixedNumber::Cos(a).ToDouble(), std::cos(x), 8 * ulp) << x;
    }
    for (int iy = -10; iy <= 10; ++iy)
        for (int ix = -10; ix <= 10; ++ix) {
            const FixedNumber y = D(iy * 0.37), x = D(ix * 0.53);
            // The grid covers all quadrants and both axes. The origin has no angle, so its
            // expected zero is spelled out.
            const double expected = (ix == 0 && iy == 0) ? 0.0 : std::atan2(y.ToDouble(), x.ToDouble());
            EXPECT_NEAR(FixedNumber::Atan2(y, x).ToDouble(), expected, 8 * ulp) << iy << "," << ix;
        }
    // Stepping by 7 from -4000 never lands on 0, so the loop above misses this angle. These
    // special angles must match exactly, without tolerance.
    EXPECT_EQ(FixedNumber::Sin(FixedNumber::Zero), FixedNumber::Zero);
    EXPECT_EQ(FixedNumber::Cos(FixedNumber::Zero), FixedNumber::One);
    EXPECT_EQ(FixedNumber::Atan2(FixedNumber::One, FixedNumber::Zero), FixedNumber::HalfPi);
    EXPECT_EQ(FixedNumber::Atan2(FixedNumber::Zero, -FixedNumber::One), FixedNumber::Pi);
    // Neither operand can be negated within the range, which makes this the extreme input for
    // quadrant handling.
    EXPECT_NEAR(FixedNumber::Atan2(FixedNumber::MinValue, FixedNumber::MinValue).ToDouble(), -3 * std::numbers::pi / 4,
                8 * ulp);
}

} // namespace
