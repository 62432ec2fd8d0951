// Shelf packer for generated atlas pages.
#include "AtlasPacker.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <stdexcept>

namespace Brenso::Art {

namespace {

// Computes where padded rectangles go on one page, without touching pixels. PackAtlas first picks
// a width from the total area, then walks the entries in sorted order with a cursor that moves
// right and drops to a new shelf when a row is full. Results are stored under the input index, so
// callers can pair rects[i] with sizes[i].
int NextPowerOfTwo(int value)
{
    int result = 1;
    while (result < value) {
        result *= 2;
    }
    return result;
}

} // namespace

AtlasLayout PackAtlas(const std::vector<PackSize>& sizes, int padding)
{
    AtlasLayout layout;
    layout.rects.resize(sizes.size());
    if (sizes.empty()) {
        layout.width = 4;
        layout.height = 4;
        return layout;
    }

    long long area = 0;
    int widest = 0;
    for (const PackSize& size : sizes) {
        if (size.width <= 0 || size.height <= 0) {
            throw std::invalid_argument("atlas entries need a positive size");
        }
        // Padding counts on both sides, so neighbours end up 2 * padding apart.
        const int paddedWidth = size.width + 2 * padding;
        const int paddedHeight = size.height + 2 * padding;
        area += static_cast<long long>(paddedWidth) * paddedHeight;
        widest = std::max(widest, paddedWidth);
    }
    // Aim for a roughly square page; shelves waste some space, hence the margin.
    const int squareSide = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(area) * 1.15)));
    // Three 30x30 entries with padding 1 give an area of 3072, a side of 60 and a width of 64.
    layout.width = NextPowerOfTwo(std::max(widest, squareSide));

    std::vector<std::size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (sizes[a].height != sizes[b].height) {
            return sizes[a].height > sizes[b].height;
        }
        return sizes[a].width > sizes[b].width;
    });

    int shelfY = 0;
    int shelfHeight = 0;
    int cursorX = 0;
    for (std::size_t index : order) {
        const int paddedWidth = sizes[index].width + 2 * padding;
        const int paddedHeight = sizes[index].height + 2 * padding;
        // The first entry never wraps, because the page is at least as wide as the widest padded
        // entry.
        if (cursorX + paddedWidth > layout.width) {
            shelfY += shelfHeight;
            shelfHeight = 0;
            cursorX = 0;
        }
        layout.rects[index] = PackedRect{cursorX + padding, shelfY + padding, sizes[index].width, sizes[index].height};
        cursorX += paddedWidth;
        shelfHeight = std::max(shelfHeight, paddedHeight);
    }
    layout.height = ((shelfY + shelfHeight + 3) / 4) * 4;
    return layout;
}

} // namespace Brenso::Art
