// FixedKernels: the fixed-point operations that need more than 64 bits, on raw values (32 fraction
// bits), written once over a 128-bit integer type (NativeInt128 or PortableInt128) so a device
// without the native type runs the very same algorithm. FixedNumber documents the rounding.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>

namespace Brenso {

template <class Wide> struct FixedKernels {
    static constexpr int64_t MaxRaw = std::numeric_limits<int64_t>::max();
    static constexpr int64_t MinRaw = std::numeric_limits<int64_t>::min();

    static constexpr uint64_t Magnitude(int64_t v)
    {
        return v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
    }

    // The product shifted right by 32 (toward negative infinity), saturated.
    static constexpr int64_t Multiply(int64_t a, int64_t b)
    {
        const Wide product = Wide::Product(a, b);
        return ShiftedProduct(static_cast<int64_t>(product.High()), product.Low());
    }
    // The 128-bit product (high:low) shifted right by 32, saturated.
    static constexpr int64_t ShiftedProduct(int64_t high, uint64_t low)
    {
        // The shifted product fits 64 bits exactly when its top 33 bits are all equal, that is when
        // the high half is its own low 32 bits sign-extended (one compare on most processors).
        if (static_cast<int64_t>(static_cast<int32_t>(high)) != high) [[unlikely]]
            return high < 0 ? MinRaw : MaxRaw;
        return static_cast<int64_t>((static_cast<uint64_t>(high) << 32) | (low >> 32));
    }

    // a * 2^32 / b truncated toward zero, saturated; b is not zero.
    static constexpr int64_t Divide(int64_t a, int64_t b)
    {
        // Fast path: the shifted dividend fits 64 bits. The one quotient beyond 64 bits there is
        // -2^63 / -1, which the processor's division would trap on or wrap.
        if (a >= -(int64_t(1) << 31) && a < (int64_t(1) << 31)) {
            const int64_t shifted = static_cast<int64_t>(static_cast<uint64_t>(a) << 32);
            if (shifted == MinRaw && b == -1)
                return MaxRaw;
            return shifted / b;
        }
        return SignedQuotient(Wide::FromUInt64(Magnitude(a)).ShiftLeft(32).DivideUnsigned(Magnitude(b)),
                              (a < 0) != (b < 0));
    }
    // A quotient of magnitudes given its sign, saturated to 64 bits.
    static constexpr int64_t SignedQuotient(Wide quotient, bool negative)
    {
        const uint64_t limit = negative ? uint64_t(1) << 63 : static_cast<uint64_t>(MaxRaw);
        if (quotient.High() != 0 || quotient.Low() > limit)
            return negative ? MinRaw : MaxRaw;
        return static_cast<int64_t>(negative ? 0 - quotient.Low() : quotient.Low());
    }

    // Floor of the square root of raw * 2^32 (the root in raw units); zero for raw <= 0.
    static constexpr int64_t Sqrt(int64_t raw)
    {
        if (raw <= 0)
            return 0;
        return static_cast<int64_t>(FloorSqrt(Wide::FromUInt64(static_cast<uint64_t>(raw)).ShiftLeft(32)));
    }

    static constexpr int64_t Sin(int64_t raw)
    {
        int64_t r = ReduceAngle(raw);
        if (r > HalfPiRaw)
            r = PiRaw - r;
        else if (r < -HalfPiRaw)
            r = -PiRaw - r;
        const bool negative = r < 0;
        const int64_t a = negative ? -r : r;
        const int64_t q = a <= QuarterPiRaw ? SinQ(RawToQ(a)) : CosQ(RawToQ(HalfPiRaw - a));
        const int64_t value = QToRaw(q);
        return negative ? -value : value;
    }

    static constexpr int64_t Cos(int64_t raw)
    {
        int64_t a = ReduceAngle(raw);
        if (a < 0)
            a = -a;
        bool negative = false;
        if (a > HalfPiRaw) {
            a = PiRaw - a;
            negative = true;
        }
        const int64_t q = a <= QuarterPiRaw ? CosQ(RawToQ(a)) : SinQ(RawToQ(HalfPiRaw - a));
        const int64_t value = QToRaw(q);
        return negative ? -value : value;
    }

    // Angle of (x, y) in [-pi, pi]; (0, 0) gives 0.
    static constexpr int64_t Atan2(int64_t y, int64_t x)
    {
        if (x == 0 && y == 0)
            return 0;
        const uint64_t ax = Magnitude(x);
        const uint64_t ay = Magnitude(y);
        const bool steep = ay > ax;
        const uint64_t numerator = steep ? ax : ay;
        const uint64_t denominator = steep ? ay : ax;
        const int64_t t =
            static_cast<int64_t>(Wide::FromUInt64(numerator).ShiftLeft(QBits).DivideUnsigned(denominator).Low());
        int64_t angle = QToRaw(AtanQ(t));
        if (steep)
            angle = HalfPiRaw - angle;
        if (x < 0)
            angle = PiRaw - angle;
        if (y < 0)
            angle = -angle;
        return angle;
    }

    // The 32-bit fraction as the nearest count of 10^-10 (10^10 when it rounds up to one).
    static constexpr uint64_t FractionDigits(uint64_t fraction)
    {
        constexpr uint64_t Scale = 10000000000ULL;
        return (Wide::UnsignedProduct(fraction, Scale) + Wide::FromUInt64(uint64_t(1) << 31))
            .ShiftRightLogical(32)
            .Low();
    }

    // ---- the polynomial machinery, public so the two 128-bit types can be compared on it

    // Polynomials run in Q62 (62 fraction bits) so the final Q32 result is rounded only once.
    static constexpr int QBits = 62;
    static constexpr int64_t QOne = int64_t(1) << QBits;

    // Q62 product rounded to nearest (halves up), then the low 64 bits.
    static constexpr int64_t MulQ(int64_t a, int64_t b)
    {
        return static_cast<int64_t>(
            (Wide::Product(a, b) + Wide::FromInt64(int64_t(1) << (QBits - 1))).ShiftRightArithmetic(QBits).Low());
    }

    // atan(t) for t in [0, 1] (Q62): shift to the nearest table point, then a short series.
    static constexpr int64_t AtanQ(int64_t t)
    {
        const int64_t k = (t + (int64_t(1) << 57)) >> 58;
        const int64_t c = k << 58;
        // 1 + t * c reaches 2^63 at t = c = 1, beyond int64 but within uint64.
        const uint64_t denominator = static_cast<uint64_t>(QOne) + static_cast<uint64_t>(MulQ(t, c));
        const int64_t difference = t - c;
        const uint64_t magnitude =
            Wide::FromUInt64(Magnitude(difference)).ShiftLeft(QBits).DivideUnsigned(denominator).Low();
        const int64_t u = difference < 0 ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude);
        return AtanTable[k] + MulQ(Horner(AtanCoefficients, MulQ(u, u)), u);
    }

    // Floor of the square root of a 128-bit unsigned integer: Newton's method from a start above
    // the root descends monotonically onto it.
    static constexpr uint64_t FloorSqrt(Wide n)
    {
        if (n.IsZero())
            return 0;
        const uint64_t high = n.High();
        if (high == 0) {
            const uint64_t m = n.Low();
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
        uint64_t x = (FloorSqrt(n.ShiftRightLogical(shift)) + 1) << (shift / 2);
        while (true) {
            const uint64_t y = (n.DivideUnsigned(x) + Wide::FromUInt64(x)).ShiftRightLogical(1).Low();
            if (y >= x)
                return x;
            x = y;
        }
    }

private:
    static constexpr int64_t QToRaw(int64_t q) { return (q + (int64_t(1) << 29)) >> 30; }
    static constexpr int64_t RawToQ(int64_t raw) { return raw * (int64_t(1) << 30); }

    static constexpr int64_t PiRaw = 13493037705;
    static constexpr int64_t HalfPiRaw = 6746518852;
    static constexpr int64_t QuarterPiRaw = 3373259426;
    static constexpr int64_t TwoPiRaw = 26986075409;

    // Taylor coefficients (-1)^k / (2k+1)! and (-1)^k / (2k)! in Q62; on |x| <= pi/4 the first
    // omitted term is below 1e-12.
    static constexpr int64_t SinCoefficients[] = {4611686018427387904, -768614336404564651, 38430716820228233,
                                                  -915017067148291,    12708570377060,      -115532457973};
    static constexpr int64_t CosCoefficients[] = {4611686018427387904, -2305843009213693952, 192153584101141163,
                                                  -6405119470038039,   114377133393536,      -1270857037706,
                                                  9627704831};
    // (-1)^k / (2k+1) in Q62 for atan near zero.
    static constexpr int64_t AtanCoefficients[] = {4611686018427387904, -1537228672809129301, 922337203685477581,
                                                   -658812288346769701};
    // atan(k / 16) in Q62, k = 0..16.
    static constexpr int64_t AtanTable[] = {0,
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

    template <size_t N> static constexpr int64_t Horner(const int64_t (&coefficients)[N], int64_t x2)
    {
        int64_t p = coefficients[N - 1];
        for (size_t i = N - 1; i-- > 0;)
            p = coefficients[i] + MulQ(p, x2);
        return p;
    }

    static constexpr int64_t SinQ(int64_t x) { return MulQ(Horner(SinCoefficients, MulQ(x, x)), x); }
    static constexpr int64_t CosQ(int64_t x) { return Horner(CosCoefficients, MulQ(x, x)); }

    // Angle reduced into [-pi, pi].
    static constexpr int64_t ReduceAngle(int64_t raw)
    {
        // Most angles are already within a turn, where the remainder is the angle itself.
        int64_t r = raw > -TwoPiRaw && raw < TwoPiRaw ? raw : raw % TwoPiRaw;
        if (r > PiRaw)
            r -= TwoPiRaw;
        else if (r < -PiRaw)
            r += TwoPiRaw;
        return r;
    }
};

} // namespace Brenso
