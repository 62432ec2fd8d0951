// The two-halves 128-bit integer must give the native one's bits in every step the fixed-point
// kernels take, so a device without the native type simulates the same world.
#include "platform/fixed/FixedKernels.h"
#include "platform/fixed/FixedNumber.h"
#include "platform/fixed/NativeInt128.h"
#include "platform/fixed/PortableInt128.h"

#include <gtest/gtest.h>

#include "XorShift64.h"

#include <cstdint>
#include <limits>
#include <vector>

using Brenso::FixedKernels;
using Brenso::FixedNumber;
using Brenso::NativeInt128;
using Brenso::PortableInt128;

namespace {

using Native = FixedKernels<NativeInt128>;
using Portable = FixedKernels<PortableInt128>;

// Runs the same fixed-point kernels over two 128-bit integer types, one native and one made of two
// 64-bit halves, and demands identical bits. The tests climb from single steps (product, sum,
// division, shifts) to whole kernels on chosen edge values, then to random operands, where
// multiply and divide are also held to plain __int128 formulas. When several fail, start with the
// primitive ones, since the kernels are built on such steps. Agreement between the types alone
// does not prove a result right; only the formula comparison does that here.
constexpr int64_t MaxRaw = std::numeric_limits<int64_t>::max();
constexpr int64_t MinRaw = std::numeric_limits<int64_t>::min();
constexpr int64_t One = FixedNumber::OneRaw;

// Extremes, signs, the edges of the 32-bit fast paths, values whose products and quotients land
// next to saturation, and the raw constants the game computes with.
std::vector<int64_t> EdgeValues()
{
    // Only non-negative values are listed, and the loop below adds their negatives. A new entry
    // therefore brings two operands, and each is paired with all others in
    // FixedOperationsAgreeOnEdgeValues, so the work grows with the square of the list.
    std::vector<int64_t> values = {0,
                                   1,
                                   2,
                                   3,
                                   MaxRaw,
                                   MaxRaw - 1,
                                   MaxRaw / 2,
                                   MaxRaw / 3,
                                   int64_t(1) << 31,
                                   (int64_t(1) << 31) - 1,
                                   (int64_t(1) << 31) + 1,
                                   One,
                                   One - 1,
                                   One + 1,
                                   int64_t(1) << 47,
                                   (int64_t(1) << 47) + 1,
                                   int64_t(1) << 62,
                                   (int64_t(1) << 62) - 1,
                                   int64_t(3037000499),  // floor(sqrt(2^63))
                                   int64_t(92681) * One, // squares just past the range
                                   int64_t(46341) * One, // doubled, squared: past the range
                                   0x00000000FFFFFFFF,
                                   0x7FFFFFFF00000000,
                                   0x5555555555555555,
                                   0x0123456789ABCDEF,
                                   FixedNumber::Pi.Raw(),
                                   FixedNumber::HalfPi.Raw(),
                                   FixedNumber::TwoPi.Raw(),
                                   FixedNumber::Deg2Rad.Raw(),
                                   FixedNumber::Rad2Deg.Raw(),
                                   FixedNumber::Epsilon.Raw(),
                                   143165584,   // the tick length 1/30
                                   858993472,   // 0.2f
                                   42090680320, // 9.8f, the jump speed
                                   747324288,   // 0.174f, the box scale
                                   10 * One,
                                   18 * One,
                                   14 * One};
    // The count is taken before anything is appended. Testing against the live size would make the
    // loop chase its own additions without end, and indexes stay valid when push_back reallocates,
    // where iterators would not.
    const size_t count = values.size();
    for (size_t i = 0; i < count; ++i)
        if (values[i] != 0)
            values.push_back(-values[i]);
    // The minimum has to be added by hand: it has no positive counterpart, and negating MaxRaw
    // only reaches MinRaw + 1.
    values.push_back(MinRaw);
    values.push_back(MinRaw + 1);
    return values;
}

// Unsigned 64-bit operands for the primitive steps: the extremes of each half.
const uint64_t Words[] = {0,
                          1,
                          2,
                          3,
                          0xFFFFFFFF,
                          0x100000000,
                          0x100000001,
                          0x7FFFFFFFFFFFFFFF,
                          0x8000000000000000,
                          0x8000000000000001,
                          0xFFFFFFFFFFFFFFFE,
                          0xFFFFFFFFFFFFFFFF,
                          0xDEADBEEFCAFEF00D,
                          10000000000ULL};

// A shorter list than Words, because each pair of halves is tried at 128 shift counts. Bits at
// both ends and a mixed pattern are enough to reveal bits lost or misplaced on their way between
// the halves.
const uint64_t LowHalves[] = {0, 1, 0x8000000000000000, 0xFFFFFFFFFFFFFFFF, 0x0123456789ABCDEF};

// Checks the halves separately, so a failure tells which one is wrong. The operands a and b serve
// only the message, and a mismatch does not stop the remaining combinations.
void ExpectSame(const PortableInt128& portable, const NativeInt128& native, const char* what, uint64_t a, uint64_t b)
{
    EXPECT_EQ(portable.High(), native.High()) << what << " " << a << ", " << b;
    EXPECT_EQ(portable.Low(), native.Low()) << what << " " << a << ", " << b;
}

TEST(Int128Paths, PrimitiveStepsAgreeOnWordExtremes)
{
    for (uint64_t a : Words)
        for (uint64_t b : Words) {
            // The same bits are read as signed: 0x8000000000000000 becomes the minimum and all
            // ones becomes -1, which tests the sign handling of the signed product.
            const auto sa = static_cast<int64_t>(a), sb = static_cast<int64_t>(b);
            ExpectSame(PortableInt128::Product(sa, sb), NativeInt128::Product(sa, sb), "product", a, b);
            ExpectSame(PortableInt128::UnsignedProduct(a, b), NativeInt128::UnsignedProduct(a, b), "unsigned product",
                       a, b);
            const PortableInt128 p = PortableInt128::FromHalves(a, b);
            const NativeInt128 n = NativeInt128::FromHalves(a, b);
            // The addend is the low half itself, read as signed. When it is negative, the carry
            // out of the low half must cancel the all-ones sign extension: 0:FF..FF plus -1 gives
            // 0:FF..FE. A lost carry would leave the high half wrong.
            ExpectSame(p + PortableInt128::FromInt64(sb), n + NativeInt128::FromInt64(sb), "sum", a, b);
            // The quotient may need more than 64 bits, as with a divisor of 1, so both halves of
            // it are compared. Zero is left out as a divisor.
            if (b != 0)
                ExpectSame(p.DivideUnsigned(b), n.DivideUnsigned(b), "quotient", a, b);
            // Setting the lowest bit keeps the divisor nonzero and puts it right at the high half.
            // For odd a the quotient is 2^64 + b / a, so its high half is 1; for even a the
            // divisor is a + 1 and the quotient just fits in 64 bits.
            ExpectSame(p.DivideUnsigned(a | 1), n.DivideUnsigned(a | 1), "quotient by self", a, b);
        }
}

TEST(Int128Paths, ShiftsAgreeAtEveryCount)
{
    for (uint64_t high : Words)
        for (uint64_t low : LowHalves) {
            const PortableInt128 p = PortableInt128::FromHalves(high, low);
            const NativeInt128 n = NativeInt128::FromHalves(high, low);
            // Counts 0 and 64 are the delicate ones: C++ leaves shifting a 64-bit word by 64
            // undefined, so code working on halves must treat them apart. The loop ends at 127
            // because a shift by 128 is undefined for the native type too.
            for (int shift = 0; shift < 128; ++shift) {
                ExpectSame(p.ShiftLeft(shift), n.ShiftLeft(shift), "shift left", high, shift);
                ExpectSame(p.ShiftRightLogical(shift), n.ShiftRightLogical(shift), "shift right", high, shift);
                // Differs from the logical shift only when the top bit is set: a high half of
                // 0x8000000000000000 with a zero low half, shifted by 127, gives all ones here and
                // 1 there.
                ExpectSame(p.ShiftRightArithmetic(shift), n.ShiftRightArithmetic(shift), "arithmetic shift", high,
                           shift);
            }
        }
}

TEST(Int128Paths, FixedOperationsAgreeOnEdgeValues)
{
    const std::vector<int64_t> values = EdgeValues();
    for (int64_t a : values) {
        for (int64_t b : values) {
            // ASSERT ends the test at the first mismatch, since one broken kernel would otherwise
            // report thousands of pairs.
            ASSERT_EQ(Portable::Multiply(a, b), Native::Multiply(a, b)) << a << " * " << b;
            if (b != 0) {
                ASSERT_EQ(Portable::Divide(a, b), Native::Divide(a, b)) << a << " / " << b;
            }
            ASSERT_EQ(Portable::Atan2(a, b), Native::Atan2(a, b)) << "atan2 " << a << ", " << b;
            // The raw words are simply reread as Q62, where MaxRaw is just under 2. Some products
            // mean nothing in that format, yet the bits must still agree.
            ASSERT_EQ(Portable::MulQ(a, b), Native::MulQ(a, b)) << "Q62 " << a << " * " << b;
        }
        ASSERT_EQ(Portable::Sqrt(a), Native::Sqrt(a)) << "sqrt " << a;
        ASSERT_EQ(Portable::Sin(a), Native::Sin(a)) << "sin " << a;
        ASSERT_EQ(Portable::Cos(a), Native::Cos(a)) << "cos " << a;
        // Keeps the low 32 bits, the fraction of a raw value. On a negative entry this takes the
        // two's complement bits: -3 gives 0xFFFFFFFD, a fraction close to one.
        const uint64_t fraction = static_cast<uint64_t>(a) & 0xFFFFFFFF;
        ASSERT_EQ(Portable::FractionDigits(fraction), Native::FractionDigits(fraction)) << "digits " << fraction;
    }
    // The arc tangent's own domain, Q62 values in [0, 1], both ends and the table's seams.
    for (int64_t k = 0; k <= 16; ++k)
        for (int64_t offset : {int64_t(0), int64_t(1), int64_t(-1), int64_t(1) << 57, -(int64_t(1) << 57)}) {
            // One is 2^62 in Q62, so k << 58 is k / 16. Each seam is tried exactly, one unit to
            // either side, and half a step (1/32) away.
            const int64_t t = (k << 58) + offset;
            // Drops the neighbours that fall outside the domain: those below zero at k = 0 and
            // those above one at k = 16.
            if (t < 0 || t > Native::QOne)
                continue;
            ASSERT_EQ(Portable::AtanQ(t), Native::AtanQ(t)) << "atan " << t;
        }
}

// The kernels on both types also agree with the plain 128-bit definitions of the operations.
TEST(Int128Paths, RandomOperandsAgreeWithTheDefinitions)
{
    XorShift64 random(0x2545F4914F6CDD1Dull);
    // Clamps while still in 128 bits; narrowing first would lose the overflow.
    auto saturate = [](__int128 v) { return v > MaxRaw ? MaxRaw : (v < MinRaw ? MinRaw : static_cast<int64_t>(v)); };
    for (int i = 0; i < 20000; ++i) {
        // Both operands of the shift draw from the generator. Since C++17 the left one is
        // evaluated first, so the seed gives the same sequence with every compiler.
        const int64_t a = static_cast<int64_t>(random.Next()) >> (random.Next() % 63);
        const int64_t b = static_cast<int64_t>(random.Next()) >> (random.Next() % 63);
        const int64_t product = saturate((static_cast<__int128>(a) * b) >> 32);
        ASSERT_EQ(Portable::Multiply(a, b), product) << a << " * " << b;
        ASSERT_EQ(Native::Multiply(a, b), product) << a << " * " << b;
        if (b != 0) {
            // Multiplying by One scales by 2^32 without left-shifting a negative number, and the
            // result stays below 2^96.
            const int64_t quotient = saturate((static_cast<__int128>(a) * One) / b);
            ASSERT_EQ(Portable::Divide(a, b), quotient) << a << " / " << b;
            ASSERT_EQ(Native::Divide(a, b), quotient) << a << " / " << b;
        }
        // These have no short 128-bit formula to compare with, so only the two types are checked
        // against each other.
        ASSERT_EQ(Portable::Sqrt(a), Native::Sqrt(a)) << "sqrt " << a;
        ASSERT_EQ(Portable::Sin(a), Native::Sin(a)) << "sin " << a;
        ASSERT_EQ(Portable::Atan2(a, b), Native::Atan2(a, b)) << "atan2 " << a << ", " << b;
    }
}

} // namespace
