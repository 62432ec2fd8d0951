// A page of 32-bit pixels that packed images are copied into.
#pragma once

#include <cstdint>
#include <vector>

#include "AtlasPacker.h"

namespace Brenso::Art {

class AtlasImage {
public:
    AtlasImage(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    std::uint32_t Pixel(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
    const std::vector<std::uint32_t>& Pixels() const { return pixels_; }

    // Copies `source` (row-major, `target.width` x `target.height`, `sourceStride` pixels a row) to
    // `target` and repeats its edge pixels `extrude` times outward, so bilinear filtering at a
    // sprite's border never samples its neighbour.
    void Blit(const std::uint32_t* source, int sourceStride, const PackedRect& target, int extrude);

private:
    void Set(int x, int y, std::uint32_t value);

    int width_;
    int height_;
    std::vector<std::uint32_t> pixels_;
};

} // namespace Brenso::Art
