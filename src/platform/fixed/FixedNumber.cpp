// FixedNumber: text form, square root and trigonometry by integer algorithms only, so every
// device computes the same bits (no libm, no floating point).
#include "platform/fixed/FixedNumber.h"

#include <ostream>

namespace Brenso {
namespace {

// Polynomials run in Q62 (62 fraction bits) so the final Q32 result is rounded only once.
constexpr int QBits = 62;
constexpr int64_t QOne = int64_t(1) << QBits;

constexpr int64_t MulQ(int64_t a, int64_t b)
{
    return static_cast<int64_t>((static_cast<__int128>(a) * b + (static_cast<__int128>(1) << (QBits - 1))) >> QBits);
}
constexpr int64_t QToRaw(int64_t q) { return (q + (int64_t(1) << 29)) >> 30; }
constexpr int64_t RawToQ(int64_t raw) { return raw * (int64_t(1) << 30); }

constexpr int64_t PiRaw = 13493037705;
constexpr int64_t HalfPiRaw = 6746518852;
constexpr int64_t QuarterPiRaw = 3373259426;
constexpr int64_t TwoPiRaw = 26986075409;

// Taylor coefficients (-1)^k / (2k+1)! and (-1)^k / (2k)! in Q62; on |x| <= pi/4 the first
// omitted term is below 1e-12.
constexpr int64_t SinCoefficients[] = {4611686018427387904, -768614336404564651, 38430716820228233,
                                       -915017067148291,    12708570377060,      -115532457973};
constexpr int64_t CosCoefficients[] = {4611686018427387904, -2305843009213693952, 192153584101141163, -6405119470038039,
                                       114377133393536,     -1270857037706,       9627704831};
// (-1)^k / (2k+1) in Q62 for atan near zero.
constexpr int64_t AtanCoefficients[] = {4611686018427387904, -1537228672809129301, 922337203685477581,
                                        -658812288346769701};
// atan(k / 16) in Q62, k = 0..16.
constexpr int64_t AtanTable[] = {0,
                                 287855953345232185,
                                 573486189672913778,
                                 854766549539324179,
                                 1129764675555192497,
                                 1396809912678075341,
                                 1654537683908620430,
                                 1901907467368135863,
                                 2138197195906305897,
                                 2362979310104584075,
                                 2576084652473018343,
                                 2777560133246350984,
                                 2967625066264511049,
                                 3146629716257419296,
                                 3315018258881210269,
                                 3473297232174029200,
                                 3622009729038561421};

template <size_t N> constexpr int64_t Horner(const int64_t (&coefficients)[N], int64_t x2)
{
    int64_t p = coefficients[N - 1];
    for (size_t i = N - 1; i-- > 0;)
        p = coefficients[i] + MulQ(p, x2);
    return p;
}

int64_t SinQ(int64_t x) { return MulQ(Horner(SinCoefficients, MulQ(x, x)), x); }
int64_t CosQ(int64_t x) { return Horner(CosCoefficients, MulQ(x, x)); }

// atan(t) for t in [0, 1] (Q62): shift to the nearest table point, then a short series.
int64_t AtanQ(int64_t t)
{
    const int64_t k = (t + (int64_t(1) << 57)) >> 58;
    const int64_t c = k << 58;
    const __int128 denominator = static_cast<__int128>(QOne) + MulQ(t, c);
    const int64_t u = static_cast<int64_t>((static_cast<__int128>(t - c) << QBits) / denominator);
    return AtanTable[k] + MulQ(Horner(AtanCoefficients, MulQ(u, u)), u);
}

// Angle reduced into [-pi, pi].
int64_t ReduceAngle(int64_t raw)
{
    int64_t r = raw % TwoPiRaw;
    if (r > PiRaw)
        r -= TwoPiRaw;
    else if (r < -PiRaw)
        r += TwoPiRaw;
    return r;
}

// Floor of the square root of a 128-bit integer: Newton's method from a start above the root
// descends monotonically onto it.
uint64_t FloorSqrt(unsigned __int128 n)
{
    if (n == 0)
        return 0;
    const uint64_t high = static_cast<uint64_t>(n >> 64);
    if (high == 0) {
        const uint64_t m = static_cast<uint64_t>(n);
        const int bits = 64 - __builtin_clzll(m);
        uint64_t x = uint64_t(1) << ((bits + 1) / 2);
        while (true) {
            const uint64_t y = (x + m / x) >> 1;
            if (y >= x)
                return x;
            x = y;
        }
    }
    const int bits = 128 - __builtin_clzll(high);
    // Start from the root of the top 64 bits (shifted by an even count), which is within a
    // factor of (1 + 2^-31) of the answer, and finish with Newton steps in 128 bits.
    const int shift = (bits - 62 + 1) & ~1;
    uint64_t x = (FloorSqrt(n >> shift) + 1) << (shift / 2);
    while (true) {
        const uint64_t y = static_cast<uint64_t>((x + n / x) >> 1);
        if (y >= x)
            return x;
        x = y;
    }
}

} // namespace

FixedNumber FixedNumber::Sqrt(FixedNumber a)
{
    if (a.raw_ <= 0)
        return Zero;
    return FromRaw(static_cast<int64_t>(FloorSqrt(static_cast<unsigned __int128>(a.raw_) << FractionBits)));
}

FixedNumber FixedNumber::Sin(FixedNumber angle)
{
    int64_t r = ReduceAngle(angle.raw_);
    if (r > HalfPiRaw)
        r = PiRaw - r;
    else if (r < -HalfPiRaw)
        r = -PiRaw - r;
    const bool negative = r < 0;
    const int64_t a = negative ? -r : r;
    const int64_t q = a <= QuarterPiRaw ? SinQ(RawToQ(a)) : CosQ(RawToQ(HalfPiRaw - a));
    const int64_t value = QToRaw(q);
    return FromRaw(negative ? -value : value);
}

FixedNumber FixedNumber::Cos(FixedNumber angle)
{
    int64_t a = ReduceAngle(angle.raw_);
    if (a < 0)
        a = -a;
    bool negative = false;
    if (a > HalfPiRaw) {
        a = PiRaw - a;
        negative = true;
    }
    const int64_t q = a <= QuarterPiRaw ? CosQ(RawToQ(a)) : SinQ(RawToQ(HalfPiRaw - a));
    const int64_t value = QToRaw(q);
    return FromRaw(negative ? -value : value);
}

FixedNumber FixedNumber::Atan2(FixedNumber y, FixedNumber x)
{
    if (x.raw_ == 0 && y.raw_ == 0)
        return Zero;
    const uint64_t ax = x.raw_ < 0 ? 0 - static_cast<uint64_t>(x.raw_) : static_cast<uint64_t>(x.raw_);
    const uint64_t ay = y.raw_ < 0 ? 0 - static_cast<uint64_t>(y.raw_) : static_cast<uint64_t>(y.raw_);
    const bool steep = ay > ax;
    const uint64_t numerator = steep ? ax : ay;
    const uint64_t denominator = steep ? ay : ax;
    const int64_t t = static_cast<int64_t>((static_cast<unsigned __int128>(numerator) << QBits) / denominator);
    int64_t angle = QToRaw(AtanQ(t));
    if (steep)
        angle = HalfPiRaw - angle;
    if (x.raw_ < 0)
        angle = PiRaw - angle;
    if (y.raw_ < 0)
        angle = -angle;
    return FromRaw(angle);
}

std::string FixedNumber::ToString() const
{
    constexpr uint64_t Scale = 10000000000ULL; // 10 fraction digits
    const bool negative = raw_ < 0;
    const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(raw_) : static_cast<uint64_t>(raw_);
    uint64_t integer = magnitude >> FractionBits;
    const uint64_t fraction = magnitude & (OneRaw - 1);
    uint64_t digits =
        static_cast<uint64_t>((static_cast<unsigned __int128>(fraction) * Scale + (uint64_t(1) << 31)) >> FractionBits);
    if (digits == Scale) {
        ++integer;
        digits = 0;
    }
    std::string text = (negative && (integer != 0 || digits != 0)) ? "-" : "";
    text += std::to_string(integer);
    if (digits != 0) {
        std::string fractionText = std::to_string(digits);
        fractionText.insert(0, 10 - fractionText.size(), '0');
        while (fractionText.back() == '0')
            fractionText.pop_back();
        text += '.';
        text += fractionText;
    }
    return text;
}

std::ostream& operator<<(std::ostream& out, FixedNumber value) { return out << value.ToString(); }

} // namespace Brenso
