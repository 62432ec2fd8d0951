// Atlas packing: every rectangle placed inside the page, apart from the others by the padding,
// and edge pixels extruded into the padding.
#include <gtest/gtest.h>

#include <random>

#include "AtlasImage.h"
#include "AtlasPacker.h"

namespace Brenso::Art {
namespace {

// Grows both rectangles by the padding on each side and compares the grown ones, so two neighbours
// need a gap of twice the padding. With padding 2, a rectangle ending at x = 66 clashes with one
// starting at 69 but not with one at 70, as 70 - 2 < 66 + 2 is false.
bool Overlap(const PackedRect& a, const PackedRect& b, int padding)
{
    return a.x - padding < b.x + b.width + padding && b.x - padding < a.x + a.width + padding &&
           a.y - padding < b.y + b.height + padding && b.y - padding < a.y + a.height + padding;
}

void ExpectValidLayout(const std::vector<PackSize>& sizes, int padding)
{
    const AtlasLayout layout = PackAtlas(sizes, padding);
    // Fatal, since the loop below looks up each rectangle by its size's position: the packer must
    // answer in input order, whatever order it places them in.
    ASSERT_EQ(layout.rects.size(), sizes.size());
    EXPECT_EQ(layout.width & (layout.width - 1), 0) << "page width is a power of two";
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const PackedRect& r = layout.rects[i];
        EXPECT_EQ(r.width, sizes[i].width);
        EXPECT_EQ(r.height, sizes[i].height);
        EXPECT_GE(r.x, padding);
        EXPECT_GE(r.y, padding);
        EXPECT_LE(r.x + r.width + padding, layout.width);
        EXPECT_LE(r.y + r.height + padding, layout.height);
        for (std::size_t j = i + 1; j < sizes.size(); ++j) {
            EXPECT_FALSE(Overlap(r, layout.rects[j], padding)) << i << " and " << j;
        }
    }
}

TEST(AtlasPackingTest, PlacesEveryRectangleInsideThePageWithoutTouching)
{
    struct Case {
        const char* name;
        std::vector<PackSize> sizes;
        int padding;
    };
    // The fixed seed gives the same 120 sizes on each run: widths 8 to 127, heights 8 to 97.
    std::mt19937 random(7);
    std::vector<PackSize> mixed;
    for (int i = 0; i < 120; ++i) {
        mixed.push_back({8 + static_cast<int>(random() % 120), 8 + static_cast<int>(random() % 90)});
    }
    // The 900 wide sprite needs 904 pixels with its padding, so a valid page for it is at least
    // 1024 wide.
    const Case cases[] = {
        {"one sprite", {{64, 64}}, 2},
        {"equal tiles", std::vector<PackSize>(30, {64, 64}), 2},
        {"one very wide sprite", {{900, 20}, {10, 10}, {30, 40}}, 2},
        {"no padding", {{5, 7}, {7, 5}, {1, 1}}, 0},
        {"mixed sizes", mixed, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectValidLayout(c.sizes, c.padding);
    }
}

TEST(AtlasPackingTest, SameInputGivesTheSameLayout)
{
    // The two equal sizes are a tie for the packer, which must break it the same way each time.
    const std::vector<PackSize> sizes{{30, 20}, {30, 20}, {10, 40}, {64, 8}};
    const AtlasLayout first = PackAtlas(sizes, 2);
    const AtlasLayout second = PackAtlas(sizes, 2);
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        EXPECT_EQ(first.rects[i].x, second.rects[i].x);
        EXPECT_EQ(first.rects[i].y, second.rects[i].y);
    }
}

TEST(AtlasPackingTest, EmptySizesAreRefused)
{
    // A zero side throws, while an empty list is valid input and gives no rectangles.
    EXPECT_THROW(PackAtlas({{10, 0}}, 2), std::invalid_argument);
    EXPECT_EQ(PackAtlas({}, 2).rects.size(), 0u);
}

TEST(AtlasPackingTest, BlitExtrudesEdgePixelsIntoThePadding)
{
    AtlasImage page(8, 8);
    const std::uint32_t source[4] = {1, 2, 3, 4}; // 2 x 2: rows (1 2) and (3 4)
    // The 2 x 2 target at (3, 3) grown by 2 fills columns and rows 1 to 6; 0 and 7 keep the page's
    // initial 0.
    page.Blit(source, 2, {3, 3, 2, 2}, 2);
    EXPECT_EQ(page.Pixel(3, 3), 1u);
    EXPECT_EQ(page.Pixel(4, 4), 4u);
    EXPECT_EQ(page.Pixel(1, 3), 1u); // left of the top-left pixel
    EXPECT_EQ(page.Pixel(6, 6), 4u); // beyond the bottom-right corner
    EXPECT_EQ(page.Pixel(4, 1), 2u); // above the top-right pixel
    EXPECT_EQ(page.Pixel(0, 0), 0u); // outside the extrusion
}

} // namespace
} // namespace Brenso::Art
