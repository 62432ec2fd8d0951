// FixedNumber: the deterministic number of the simulation. A signed 64-bit raw value with 32
// fraction bits; every operation gives the same bits on every compiler and device.
//
// Rounding, documented once for all operations:
//  - multiplication rounds toward negative infinity (the 128-bit product shifted right);
//  - division truncates toward zero through a 128-bit dividend;
//  - the 128-bit steps run on the compiler's 128-bit integer where the target has one, else on
//    two 64-bit halves (FixedKernels, Int128), with the same bits either way;
//  - results outside the range saturate to MaxValue / MinValue; division by zero saturates by the
//    sign of the dividend (0 / 0 is 0). Nothing is undefined behaviour.
#pragma once

#include <compare>
#include <cstdint>
#include <iosfwd>
#include <limits>
#include <string>

#include "platform/fixed/FixedKernels.h"
#include "platform/fixed/Int128.h"

namespace Brenso {

class FixedNumber {
public:
    static constexpr int FractionBits = 32;
    static constexpr int64_t OneRaw = int64_t(1) << FractionBits;

    constexpr FixedNumber() = default;

    static constexpr FixedNumber FromRaw(int64_t raw)
    {
        FixedNumber f;
        f.raw_ = raw;
        return f;
    }
    // n * 2^32 exactly; saturates beyond the integer range of 32 bits.
    static constexpr FixedNumber FromInt(int64_t n)
    {
        if (n > std::numeric_limits<int32_t>::max())
            return FromRaw(std::numeric_limits<int64_t>::max());
        if (n < std::numeric_limits<int32_t>::min())
            return FromRaw(std::numeric_limits<int64_t>::min());
        return FromRaw(static_cast<int64_t>(static_cast<uint64_t>(n) << FractionBits));
    }
    // value * 2^32 computed in single precision and truncated toward zero (0.2f -> 858993472).
    static FixedNumber FromFloat(float value)
    {
        const float scaled = value * 4294967296.0f;
        if (scaled != scaled)
            return FixedNumber(); // NaN
        if (scaled >= 9.2233720368547758e18f)
            return FromRaw(std::numeric_limits<int64_t>::max());
        if (scaled <= -9.2233720368547758e18f)
            return FromRaw(std::numeric_limits<int64_t>::min());
        return FromRaw(static_cast<int64_t>(scaled));
    }
    // The same in double precision (1.6 -> 6871947673).
    static FixedNumber FromDouble(double value)
    {
        const double scaled = value * 4294967296.0;
        if (scaled != scaled)
            return FixedNumber();
        if (scaled >= 9.2233720368547758e18)
            return FromRaw(std::numeric_limits<int64_t>::max());
        if (scaled <= -9.2233720368547758e18)
            return FromRaw(std::numeric_limits<int64_t>::min());
        return FromRaw(static_cast<int64_t>(scaled));
    }

    constexpr int64_t Raw() const { return raw_; }
    // Presentation only: never feed these back into the simulation.
    double ToDouble() const { return static_cast<double>(raw_) * (1.0 / 4294967296.0); }
    float ToFloat() const { return static_cast<float>(ToDouble()); }
    // Integer part, truncated toward zero.
    constexpr int64_t ToInt() const { return raw_ / OneRaw; }
    constexpr FixedNumber Floor() const { return FromRaw(raw_ & ~(OneRaw - 1)); }
    constexpr FixedNumber Ceiling() const
    {
        const int64_t floored = raw_ & ~(OneRaw - 1);
        int64_t raised;
        if (floored == raw_)
            return *this;
        return __builtin_add_overflow(floored, OneRaw, &raised) ? Max() : FromRaw(raised);
    }
    constexpr FixedNumber Fraction() const { return FromRaw(raw_ & (OneRaw - 1)); }
    // Exactly `*this * Half` (the product's floor) as one shift, for hot midpoints: the widening
    // multiply keeps the compiler from seeing the constant.
    constexpr FixedNumber Halved() const { return FromRaw(raw_ >> 1); }

    // Exact decimal-ish text: the value rounded to 10 fraction digits, trailing zeros dropped.
    std::string ToString() const;

    // ---- arithmetic ----
    friend constexpr FixedNumber operator+(FixedNumber a, FixedNumber b)
    {
        int64_t r;
        if (__builtin_add_overflow(a.raw_, b.raw_, &r))
            return FromRaw(b.raw_ > 0 ? Max().raw_ : Min().raw_);
        return FromRaw(r);
    }
    friend constexpr FixedNumber operator-(FixedNumber a, FixedNumber b)
    {
        int64_t r;
        if (__builtin_sub_overflow(a.raw_, b.raw_, &r))
            return FromRaw(b.raw_ < 0 ? Max().raw_ : Min().raw_);
        return FromRaw(r);
    }
    friend constexpr FixedNumber operator-(FixedNumber a)
    {
        return a.raw_ == std::numeric_limits<int64_t>::min() ? Max() : FromRaw(-a.raw_);
    }
    friend constexpr FixedNumber operator+(FixedNumber a) { return a; }
    friend constexpr FixedNumber operator*(FixedNumber a, FixedNumber b)
    {
#if defined(__x86_64__) && !defined(BRENSO_FIXED_PORTABLE)
        // One widening multiply: inside large solver functions the compiler otherwise tends to
        // expand the 128-bit product into three multiplies.
        if (!__builtin_is_constant_evaluated()) {
            int64_t high;
            uint64_t low;
            __asm__("imulq %3" : "=a"(low), "=d"(high) : "a"(a.raw_), "rm"(b.raw_) : "cc");
            return FromRaw(Kernels::ShiftedProduct(high, low));
        }
#endif
        return FromRaw(Kernels::Multiply(a.raw_, b.raw_));
    }
    friend constexpr FixedNumber operator/(FixedNumber a, FixedNumber b)
    {
        if (b.raw_ == 0)
            return a.raw_ > 0 ? Max() : (a.raw_ < 0 ? Min() : FixedNumber());
#if defined(__x86_64__) && !defined(BRENSO_FIXED_PORTABLE)
        // The processor's 128-by-64 division gives the same truncated quotient when it fits.
        if (!__builtin_is_constant_evaluated() && (a.raw_ < -(int64_t(1) << 31) || a.raw_ >= (int64_t(1) << 31))) {
            const uint64_t ua = Kernels::Magnitude(a.raw_);
            const uint64_t ub = Kernels::Magnitude(b.raw_);
            if ((ua >> 31) < ub) {
                uint64_t quotient, remainder;
                const uint64_t high = ua >> 32, low = ua << 32;
                __asm__("divq %4" : "=a"(quotient), "=d"(remainder) : "a"(low), "d"(high), "rm"(ub));
                const int64_t q = static_cast<int64_t>(quotient);
                return FromRaw((a.raw_ < 0) != (b.raw_ < 0) ? -q : q);
            }
        }
#endif
        return FromRaw(Kernels::Divide(a.raw_, b.raw_));
    }
    // Scaling by integers keeps full precision.
    friend constexpr FixedNumber operator*(FixedNumber a, int64_t n)
    {
        int64_t r;
        if (__builtin_mul_overflow(a.raw_, n, &r))
            return (a.raw_ < 0) != (n < 0) ? Min() : Max();
        return FromRaw(r);
    }
    friend constexpr FixedNumber operator*(int64_t n, FixedNumber a) { return a * n; }
    friend constexpr FixedNumber operator/(FixedNumber a, int64_t n)
    {
        if (n == 0)
            return a.raw_ > 0 ? Max() : (a.raw_ < 0 ? Min() : FixedNumber());
        if (n == -1)
            return -a;
        return FromRaw(a.raw_ / n);
    }

    constexpr FixedNumber& operator+=(FixedNumber o) { return *this = *this + o; }
    constexpr FixedNumber& operator-=(FixedNumber o) { return *this = *this - o; }
    constexpr FixedNumber& operator*=(FixedNumber o) { return *this = *this * o; }
    constexpr FixedNumber& operator/=(FixedNumber o) { return *this = *this / o; }
    constexpr FixedNumber& operator*=(int64_t n) { return *this = *this * n; }
    constexpr FixedNumber& operator/=(int64_t n) { return *this = *this / n; }

    friend constexpr bool operator==(FixedNumber a, FixedNumber b) = default;
    friend constexpr auto operator<=>(FixedNumber a, FixedNumber b) = default;

    // ---- helpers ----
    static constexpr FixedNumber Abs(FixedNumber a) { return a.raw_ < 0 ? -a : a; }
    static constexpr FixedNumber Min(FixedNumber a, FixedNumber b) { return b < a ? b : a; }
    static constexpr FixedNumber Max(FixedNumber a, FixedNumber b) { return a < b ? b : a; }
    static constexpr FixedNumber Clamp(FixedNumber v, FixedNumber lo, FixedNumber hi)
    {
        return v < lo ? lo : (hi < v ? hi : v);
    }
    static constexpr int Sign(FixedNumber a) { return (a.raw_ > 0) - (a.raw_ < 0); }
    // Nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
    static constexpr FixedNumber Round(FixedNumber a)
    {
        const int64_t frac = a.raw_ & (OneRaw - 1);
        const int64_t floorInt = a.raw_ >> FractionBits;
        int64_t result = floorInt;
        if (frac > OneRaw / 2 || (frac == OneRaw / 2 && (floorInt & 1)))
            result = floorInt + 1;
        return FromInt(result);
    }
    // Square root; negative input gives zero. Exact floor of the true root in raw units.
    static FixedNumber Sqrt(FixedNumber a);
    // Angles in radians. Own polynomial algorithms: identical bits everywhere.
    static FixedNumber Sin(FixedNumber angle);
    static FixedNumber Cos(FixedNumber angle);
    // Angle of (x, y) in [-Pi, Pi]; Atan2(0, 0) is 0.
    static FixedNumber Atan2(FixedNumber y, FixedNumber x);
    static constexpr FixedNumber Lerp(FixedNumber a, FixedNumber b, FixedNumber t) { return a + (b - a) * t; }

    // Range limits as functions so they are usable inside the class body.
    static constexpr FixedNumber Max() { return FromRaw(std::numeric_limits<int64_t>::max()); }
    static constexpr FixedNumber Min() { return FromRaw(std::numeric_limits<int64_t>::min()); }

    static const FixedNumber Zero;
    static const FixedNumber One;
    static const FixedNumber Half;
    static const FixedNumber Two;
    static const FixedNumber Pi;
    static const FixedNumber HalfPi;
    static const FixedNumber TwoPi;
    static const FixedNumber Deg2Rad;
    static const FixedNumber Rad2Deg;
    static const FixedNumber Epsilon; // 0.001
    static const FixedNumber MaxValue;
    static const FixedNumber MinValue;

private:
    using Kernels = FixedKernels<Int128>;

    int64_t raw_ = 0;
};

inline constexpr FixedNumber FixedNumber::Zero = FixedNumber::FromRaw(0);
inline constexpr FixedNumber FixedNumber::One = FixedNumber::FromRaw(FixedNumber::OneRaw);
inline constexpr FixedNumber FixedNumber::Half = FixedNumber::FromRaw(FixedNumber::OneRaw / 2);
inline constexpr FixedNumber FixedNumber::Two = FixedNumber::FromRaw(FixedNumber::OneRaw * 2);
inline constexpr FixedNumber FixedNumber::Pi = FixedNumber::FromRaw(13493037705);
inline constexpr FixedNumber FixedNumber::HalfPi = FixedNumber::FromRaw(6746518852);
inline constexpr FixedNumber FixedNumber::TwoPi = FixedNumber::FromRaw(26986075409);
inline constexpr FixedNumber FixedNumber::Deg2Rad = FixedNumber::FromRaw(74961321);
inline constexpr FixedNumber FixedNumber::Rad2Deg = FixedNumber::FromRaw(246083499208);
inline constexpr FixedNumber FixedNumber::Epsilon = FixedNumber::FromRaw(4294967);
inline constexpr FixedNumber FixedNumber::MaxValue = FixedNumber::Max();
inline constexpr FixedNumber FixedNumber::MinValue = FixedNumber::Min();

std::ostream& operator<<(std::ostream& out, FixedNumber value);

} // namespace Brenso
