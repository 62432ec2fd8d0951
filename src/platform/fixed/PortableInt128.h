// PortableInt128: a 128-bit two's-complement integer kept as two 64-bit halves, with only the
// operations the fixed-point kernels need. Targets without a native 128-bit integer (32-bit ARM)
// compute with it; every operation gives exactly the bits of the native type, so devices agree.
#pragma once

#include <cstdint>

namespace Brenso {

class PortableInt128 {
public:
    constexpr PortableInt128() = default;

    static constexpr PortableInt128 FromHalves(uint64_t high, uint64_t low)
    {
        PortableInt128 v;
        v.high_ = high;
        v.low_ = low;
        return v;
    }
    static constexpr PortableInt128 FromInt64(int64_t v)
    {
        return FromHalves(v < 0 ? ~uint64_t(0) : 0, static_cast<uint64_t>(v));
    }
    static constexpr PortableInt128 FromUInt64(uint64_t v) { return FromHalves(0, v); }

    // The full product of two unsigned 64-bit numbers, from four 32-bit partial products.
    static constexpr PortableInt128 UnsignedProduct(uint64_t a, uint64_t b)
    {
        const uint64_t aLow = a & 0xFFFFFFFFu, aHigh = a >> 32;
        const uint64_t bLow = b & 0xFFFFFFFFu, bHigh = b >> 32;
        const uint64_t lowLow = aLow * bLow;
        const uint64_t highLow = aHigh * bLow;
        const uint64_t lowHigh = aLow * bHigh;
        const uint64_t highHigh = aHigh * bHigh;
        // The middle column holds three terms below 2^32 each, so it cannot overflow.
        const uint64_t middle = (lowLow >> 32) + (highLow & 0xFFFFFFFFu) + (lowHigh & 0xFFFFFFFFu);
        const uint64_t low = (middle << 32) | (lowLow & 0xFFFFFFFFu);
        const uint64_t high = highHigh + (highLow >> 32) + (lowHigh >> 32) + (middle >> 32);
        return FromHalves(high, low);
    }
    // The full signed product: the unsigned product of the bit patterns, with the high half
    // corrected for each negative factor.
    static constexpr PortableInt128 Product(int64_t a, int64_t b)
    {
        const PortableInt128 p = UnsignedProduct(static_cast<uint64_t>(a), static_cast<uint64_t>(b));
        uint64_t high = p.high_;
        if (a < 0)
            high -= static_cast<uint64_t>(b);
        if (b < 0)
            high -= static_cast<uint64_t>(a);
        return FromHalves(high, p.low_);
    }

    constexpr uint64_t High() const { return high_; }
    constexpr uint64_t Low() const { return low_; }
    constexpr bool IsZero() const { return (high_ | low_) == 0; }

    friend constexpr PortableInt128 operator+(PortableInt128 a, PortableInt128 b)
    {
        const uint64_t low = a.low_ + b.low_;
        return FromHalves(a.high_ + b.high_ + (low < a.low_ ? 1 : 0), low);
    }

    // Shifts by 0..127 bits.
    constexpr PortableInt128 ShiftLeft(int n) const
    {
        if (n == 0)
            return *this;
        if (n >= 64)
            return FromHalves(low_ << (n - 64), 0);
        return FromHalves((high_ << n) | (low_ >> (64 - n)), low_ << n);
    }
    constexpr PortableInt128 ShiftRightLogical(int n) const
    {
        if (n == 0)
            return *this;
        if (n >= 64)
            return FromHalves(0, high_ >> (n - 64));
        return FromHalves(high_ >> n, (low_ >> n) | (high_ << (64 - n)));
    }
    constexpr PortableInt128 ShiftRightArithmetic(int n) const
    {
        const uint64_t fill = (high_ >> 63) ? ~uint64_t(0) : 0;
        if (n == 0)
            return *this;
        if (n >= 64)
            return FromHalves(fill, n == 64 ? high_ : (high_ >> (n - 64)) | (fill << (128 - n)));
        return FromHalves((high_ >> n) | (fill << (64 - n)), (low_ >> n) | (high_ << (64 - n)));
    }

    // The value read as unsigned, divided by a non-zero divisor; the quotient truncates.
    constexpr PortableInt128 DivideUnsigned(uint64_t divisor) const
    {
        const uint64_t quotientHigh = high_ / divisor;
        uint64_t remainder = high_ % divisor;
        // Long division of (remainder:low) one bit at a time; the remainder stays below the
        // divisor, and a bit shifted out of it means it exceeds any 64-bit divisor.
        uint64_t quotientLow = low_;
        for (int i = 0; i < 64; ++i) {
            const bool carry = (remainder >> 63) != 0;
            remainder = (remainder << 1) | (quotientLow >> 63);
            quotientLow <<= 1;
            if (carry || remainder >= divisor) {
                remainder -= divisor;
                quotientLow |= 1;
            }
        }
        return FromHalves(quotientHigh, quotientLow);
    }

private:
    uint64_t high_ = 0;
    uint64_t low_ = 0;
};

} // namespace Brenso
