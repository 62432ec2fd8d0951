// Filter: which fixtures may touch. Two fixtures collide when each one's categories meet the
// other's mask: (categoryA & maskB) != 0 && (categoryB & maskA) != 0.
#pragma once

#include <cstdint>

namespace Brenso::Physics {

struct Filter {
    uint32_t CategoryBits = 1;
    uint32_t MaskBits = 0xFFFFFFFFu;

    static constexpr bool ShouldCollide(const Filter& a, const Filter& b)
    {
        return (a.CategoryBits & b.MaskBits) != 0 && (b.CategoryBits & a.MaskBits) != 0;
    }
    friend constexpr bool operator==(const Filter&, const Filter&) = default;
};

} // namespace Brenso::Physics
