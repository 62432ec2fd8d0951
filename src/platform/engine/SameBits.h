// SameBits: equality bit for bit, for caches that keep what a value was worked out from. Unlike ==,
// 0 and -0 differ and a NaN equals itself, so a kept value always equals what would be computed.
#pragma once

#include <cstring>
#include <type_traits>

namespace Brenso::Engine {

template <class T> bool SameBits(const T& a, const T& b)
{
    static_assert(std::is_trivially_copyable_v<T>, "compared as stored");
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

} // namespace Brenso::Engine
