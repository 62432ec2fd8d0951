// RGBA colour, each channel a float in 0..1.
#pragma once

namespace Brenso::Engine {

struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Color() = default;
    // Three channels give an opaque colour, since alpha defaults to 1.
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    // Black with zero alpha, so it differs from Black() in alpha alone.
    static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    // Channels compare exactly, without a tolerance for rounding.
    constexpr bool operator==(const Color&) const = default;
};

} // namespace Brenso::Engine
