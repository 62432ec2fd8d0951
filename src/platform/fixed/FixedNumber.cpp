// FixedNumber: text form, square root and trigonometry by integer algorithms only, so every
// device computes the same bits (no libm, no floating point). The algorithms are FixedKernels'.
#include "platform/fixed/FixedNumber.h"

#include <ostream>

namespace Brenso {

FixedNumber FixedNumber::Sqrt(FixedNumber a) { return FromRaw(Kernels::Sqrt(a.raw_)); }

FixedNumber FixedNumber::Sin(FixedNumber angle) { return FromRaw(Kernels::Sin(angle.raw_)); }

FixedNumber FixedNumber::Cos(FixedNumber angle) { return FromRaw(Kernels::Cos(angle.raw_)); }

FixedNumber FixedNumber::Atan2(FixedNumber y, FixedNumber x) { return FromRaw(Kernels::Atan2(y.raw_, x.raw_)); }

std::string FixedNumber::ToString() const
{
    constexpr uint64_t Scale = 10000000000ULL; // 10 fraction digits
    const bool negative = raw_ < 0;
    const uint64_t magnitude = Kernels::Magnitude(raw_);
    uint64_t integer = magnitude >> FractionBits;
    uint64_t digits = Kernels::FractionDigits(magnitude & (OneRaw - 1));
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
