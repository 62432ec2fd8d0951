// AABB: an axis-aligned box given by its lower and upper corner (box queries, broad phase).
#pragma once

#include "platform/physics/PhysicsVector2.h"

namespace Brenso::Physics {

struct AABB {
    PhysicsVector2 Lower;
    PhysicsVector2 Upper;

    constexpr AABB() = default;
    constexpr AABB(PhysicsVector2 lower, PhysicsVector2 upper) : Lower(lower), Upper(upper) {}

    // Strict comparisons make touching boxes overlap: spans 0 to 1 and 1 to 2 on X share the edge
    // at 1.
    constexpr bool Overlaps(const AABB& o) const
    {
        return !(o.Lower.X > Upper.X || o.Lower.Y > Upper.Y || Lower.X > o.Upper.X || Lower.Y > o.Upper.Y);
    }
    // Shared edges count as inside, so a box contains itself.
    constexpr bool Contains(const AABB& o) const
    {
        return Lower.X <= o.Lower.X && Lower.Y <= o.Lower.Y && o.Upper.X <= Upper.X && o.Upper.Y <= Upper.Y;
    }
    constexpr PhysicsVector2 Center() const { return (Lower + Upper) * FixedNumber::Half; }
    // Half the size on each axis: corners (0, 0) and (4, 2) give (2, 1).
    constexpr PhysicsVector2 Extents() const { return (Upper - Lower) * FixedNumber::Half; }
    constexpr FixedNumber Perimeter() const { return ((Upper.X - Lower.X) + (Upper.Y - Lower.Y)) * 2; }
    // The smallest box around both, including any gap between them.
    static constexpr AABB Union(const AABB& a, const AABB& b)
    {
        return {PhysicsVector2::Min(a.Lower, b.Lower), PhysicsVector2::Max(a.Upper, b.Upper)};
    }
    // A box of zero width or height still passes.
    constexpr bool IsValid() const { return Lower.X <= Upper.X && Lower.Y <= Upper.Y; }
};

} // namespace Brenso::Physics
