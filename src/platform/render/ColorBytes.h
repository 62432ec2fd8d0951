// A colour as the four bytes a vertex or a pixel stores. The rounding is done in plain float
// arithmetic (no library call): vertices are filled by the thousand every frame.
#pragma once

#include <cstdint>

#include "platform/engine/Color.h"

namespace Brenso::Render {

struct ColorBytes {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;

    // 0..1 to 0..255, nearest; out-of-range values clamp, NaN reads as 0.
    static constexpr std::uint8_t FromUnit(float value)
    {
        const float clamped = value > 0.0f ? (value < 1.0f ? value : 1.0f) : 0.0f;
        return static_cast<std::uint8_t>(clamped * 255.0f + 0.5f);
    }
    static constexpr ColorBytes From(Engine::Color color)
    {
        return {FromUnit(color.r), FromUnit(color.g), FromUnit(color.b), FromUnit(color.a)};
    }
};

} // namespace Brenso::Render
