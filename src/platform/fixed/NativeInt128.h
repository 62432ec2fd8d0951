// NativeInt128: the compiler's 128-bit integer behind the same small interface as PortableInt128,
// on targets that have one (x86-64, aarch64).
#pragma once

#include <cstdint>

#if defined(__SIZEOF_INT128__)

namespace Brenso {

// Wraps a signed 128-bit value that is built by the static factories and read back as two 64-bit
// halves. Steps that need wrapping or zero fill go through the unsigned type and are stored as
// signed again. Method names and results have to match PortableInt128, since Int128 can stand for
// either.
class NativeInt128 {
public:
    constexpr NativeInt128() = default;

    static constexpr NativeInt128 FromHalves(uint64_t high, uint64_t low)
    {
        // Widening comes first, because shifting a 64-bit value by 64 is undefined.
        return NativeInt128(static_cast<__int128>((static_cast<unsigned __int128>(high) << 64) | low));
    }
    // Sign-extends: -1 fills both halves with ones, whereas FromUInt64 leaves the high half zero.
    static constexpr NativeInt128 FromInt64(int64_t v) { return NativeInt128(v); }
    static constexpr NativeInt128 FromUInt64(uint64_t v) { return NativeInt128(static_cast<__int128>(v)); }
    static constexpr NativeInt128 UnsignedProduct(uint64_t a, uint64_t b)
    {
        // One factor is widened before multiplying, or the product would be cut to 64 bits: 2^32 *
        // 2^32 gives High 1, Low 0.
        return NativeInt128(static_cast<__int128>(static_cast<unsigned __int128>(a) * b));
    }
    static constexpr NativeInt128 Product(int64_t a, int64_t b) { return NativeInt128(static_cast<__int128>(a) * b); }

    constexpr uint64_t High() const { return static_cast<uint64_t>(static_cast<unsigned __int128>(value_) >> 64); }
    constexpr uint64_t Low() const { return static_cast<uint64_t>(value_); }
    constexpr bool IsZero() const { return value_ == 0; }

    friend constexpr NativeInt128 operator+(NativeInt128 a, NativeInt128 b)
    {
        // Wraps like the two halves do; the unsigned sum keeps that defined.
        return NativeInt128(
            static_cast<__int128>(static_cast<unsigned __int128>(a.value_) + static_cast<unsigned __int128>(b.value_)));
    }

    // The shift methods need n in 0..127.
    constexpr NativeInt128 ShiftLeft(int n) const
    {
        return NativeInt128(static_cast<__int128>(static_cast<unsigned __int128>(value_) << n));
    }
    constexpr NativeInt128 ShiftRightLogical(int n) const
    {
        return NativeInt128(static_cast<__int128>(static_cast<unsigned __int128>(value_) >> n));
    }
    // Copies the sign bit in and so rounds down: -3 shifted by 1 is -2.
    constexpr NativeInt128 ShiftRightArithmetic(int n) const { return NativeInt128(value_ >> n); }
    constexpr NativeInt128 DivideUnsigned(uint64_t divisor) const
    {
        // A negative value is read as a large unsigned one; the divisor must not be zero.
        return NativeInt128(static_cast<__int128>(static_cast<unsigned __int128>(value_) / divisor));
    }

private:
    constexpr explicit NativeInt128(__int128 value) : value_(value) {}

    __int128 value_ = 0;
};

} // namespace Brenso

#endif
