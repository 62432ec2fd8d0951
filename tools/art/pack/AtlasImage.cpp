// Atlas page composition with edge extrusion.
#include "AtlasImage.h"

#include <algorithm>

namespace Brenso::Art {

// The page starts as zeros, which is transparent; the cast keeps width * height from overflowing
// int.
AtlasImage::AtlasImage(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height, 0u)
{}

void AtlasImage::Set(int x, int y, std::uint32_t value)
{
    // Extrusion may reach past the page; unchecked, x = -1 would write into the row above.
    if (x >= 0 && y >= 0 && x < width_ && y < height_) {
        pixels_[static_cast<std::size_t>(y) * width_ + x] = value;
    }
}

void AtlasImage::Blit(const std::uint32_t* source, int sourceStride, const PackedRect& target, int extrude)
{
    for (int y = -extrude; y < target.height + extrude; ++y) {
        // With height 2 and extrude 2, y runs from -2 to 3 and reads rows 0 0 0 1 1 1. The target
        // must be at least 1 x 1, or the clamp bounds would cross.
        const int sourceY = std::clamp(y, 0, target.height - 1);
        for (int x = -extrude; x < target.width + extrude; ++x) {
            const int sourceX = std::clamp(x, 0, target.width - 1);
            Set(target.x + x, target.y + y, source[static_cast<std::size_t>(sourceY) * sourceStride + sourceX]);
        }
    }
}

} // namespace Brenso::Art
