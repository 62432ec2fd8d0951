// Axis-aligned rectangle given by its minimum corner and size.
#pragma once

#include "platform/engine/Vector2.h"

namespace Brenso::Engine {

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}

    constexpr float XMax() const { return x + width; }
    constexpr float YMax() const { return y + height; }
    constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // The minimum edges belong to the rectangle and the maximum edges do not, so a point on the
    // border of two adjoining rectangles lies in just one. Rect(0, 0, 10, 5) contains (0, 0) but
    // not (10, 2); zero width or height contains nothing.
    constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x < XMax() && p.y >= y && p.y < YMax(); }
    constexpr bool operator==(const Rect&) const = default;
};

} // namespace Brenso::Engine
