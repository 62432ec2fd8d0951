// Packs rectangles into one atlas page. Shared by the sprite and the font generators so both
// lay out their pages the same way.
#pragma once

#include <vector>

namespace Brenso::Art {

struct PackSize {
    int width = 0;
    int height = 0;
};

struct PackedRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

struct AtlasLayout {
    int width = 0;
    int height = 0;
    std::vector<PackedRect> rects; // same order as the input sizes
};

// Shelf packing, tallest first: predictable, stable for equal input, and good enough for the few
// hundred sprites and glyphs we generate. `padding` pixels are kept free around every rectangle
// (the generator fills them by extruding the edge pixels). The page width is a power of two,
// at least wide enough for the widest rectangle; the height is rounded up to a multiple of 4.
AtlasLayout PackAtlas(const std::vector<PackSize>& sizes, int padding);

} // namespace Brenso::Art
