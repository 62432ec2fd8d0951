// Text layout on a small hand-made font: advances, spacing, kerning, anchors, wrapping, maximum
// characters, colour codes and UTF-8 (multi-byte and malformed) text.
#include <gtest/gtest.h>

#include "platform/toolkit/TextLayout.h"
#include "platform/toolkit/Utf8.h"

namespace Brenso::Toolkit {
namespace {

// Line height 10 px, ascender 8, texel 0.01: every glyph 4 x 6 px, advance 5; the space has no
// picture; 'é' (U+00E9) and '€' (U+20AC) are glyphs too. Kerning A,V = -2.
Font TestFont()
{
    Font font("Test", 10.0f, 8.0f, nullptr);
    for (char32_t c : std::u32string(U"0123456789AVBCDEFGHIJKLMNOPQRSTUWXYZabcdefghijklmnopqrstuvwxyz\u00E9\u20AC^")) {
        font.AddGlyph({c, {0, 0, 0.1f, 0.1f}, 4, 6, 0, 6, 5});
    }
    font.AddGlyph({U' ', {}, 0, 0, 0, 0, 5});
    font.AddKerning(U'A', U'V', -2.0f);
    return font;
}

TEST(TextLayoutTest, WidthFollowsAdvancesSpacingAndKerning)
{
    const Font font = TestFont();
    struct Case {
        const char* text;
        float spacing;
        bool kerning;
        float width; // pixels
    };
    const Case cases[] = {
        {"AB", 0, false, 10}, {"AB", 1, false, 11}, {"AV", 0, true, 8},
        {"AV", 0, false, 10}, {"", 0, false, 0},    {"A B", 0, false, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TextLayoutOptions options;
        options.spacing = c.spacing;
        options.kerning = c.kerning;
        const TextLayoutResult result = LayoutText(font, c.text, options);
        EXPECT_NEAR(result.bounds.width, c.width * 0.01f, 1e-5f);
        EXPECT_NEAR(result.bounds.height, 0.1f, 1e-5f);
    }
}

TEST(TextLayoutTest, AnchorsPlaceTheBlockAroundTheOrigin)
{
    const Font font = TestFont();
    struct Case {
        Anchor anchor;
        float x, y; // bounds minimum, units; the text "ABCD" is 0.2 wide and two lines 0.2 tall
    };
    const Case cases[] = {
        {Anchor::UpperLeft, 0.0f, -0.2f},  {Anchor::UpperCenter, -0.1f, -0.2f},  {Anchor::UpperRight, -0.2f, -0.2f},
        {Anchor::MiddleLeft, 0.0f, -0.1f}, {Anchor::MiddleCenter, -0.1f, -0.1f}, {Anchor::MiddleRight, -0.2f, -0.1f},
        {Anchor::LowerLeft, 0.0f, 0.0f},   {Anchor::LowerCenter, -0.1f, 0.0f},   {Anchor::LowerRight, -0.2f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.anchor));
        TextLayoutOptions options;
        options.anchor = c.anchor;
        const TextLayoutResult result = LayoutText(font, "ABCD\nAB", options);
        EXPECT_EQ(result.lineCount, 2);
        EXPECT_NEAR(result.bounds.x, c.x, 1e-5f);
        EXPECT_NEAR(result.bounds.y, c.y, 1e-5f);
        // The short second line is aligned by the anchor too: its first glyph's left edge.
        const float shortLineLeft = result.glyphs[4].min.x;
        const float expected = c.x + (0.2f - 0.1f) * AnchorFraction(c.anchor).x;
        EXPECT_NEAR(shortLineLeft, expected, 1e-5f);
    }
}

TEST(TextLayoutTest, WordWrapBreaksBeforeWordsThatWouldPassTheWidth)
{
    const Font font = TestFont();
    TextLayoutOptions options;
    options.formatting = true;
    options.wordWrapWidth = 32;                                      // six characters and a bit
    EXPECT_EQ(LayoutText(font, "AB CD EF", options).lineCount, 2);   // "AB CD" / "EF"
    EXPECT_EQ(LayoutText(font, "ABCDEFGHIJ", options).lineCount, 2); // one long word breaks
    options.formatting = false;                                      // the width counts only with formatting
    EXPECT_EQ(LayoutText(font, "AB CD EF", options).lineCount, 1);
    options.formatting = true;
    options.lineSpacing = 5;
    EXPECT_NEAR(LayoutText(font, "AB CD EF", options).bounds.height, 0.25f, 1e-5f);
}

TEST(TextLayoutTest, MultiByteCharactersAreOneGlyphEach)
{
    const Font font = TestFont();
    const TextLayoutResult result = LayoutText(font,
                                               "\xC3\xA9\xE2\x82\xAC"
                                               "A",
                                               {}); // "é€A"
    EXPECT_EQ(result.glyphs.size(), 3u);
    EXPECT_NEAR(result.bounds.width, 0.15f, 1e-5f);
    TextLayoutOptions twoChars;
    twoChars.maxChars = 2; // counts characters, not bytes
    EXPECT_EQ(LayoutText(font,
                         "\xC3\xA9\xE2\x82\xAC"
                         "A",
                         twoChars)
                  .glyphs.size(),
              2u);
}

TEST(TextLayoutTest, MalformedUtf8BecomesReplacementCharacters)
{
    struct Case {
        std::string bytes;
        std::u32string decoded;
    };
    const Case cases[] = {
        {"A\xC3", U"A\uFFFD"}, // cut short at the end
        {"\xC3"
         "A",
         U"\uFFFD"
         "A"},                                   // a lead byte without its continuation
        {"\xC0\xAF", U"\uFFFD\uFFFD"},           // overlong form
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"}, // surrogate
        {"\xF0\x9F\x94\xA5", U"\U0001F525"},     // four bytes
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DecodeUtf8(c.bytes), c.decoded);
    }
    EXPECT_EQ(EncodeUtf8(U"\u00E9\u20AC\U0001F525"), "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x94\xA5");
}

TEST(TextLayoutTest, ColourCodesApplyOnlyWithFormatting)
{
    const Font font = TestFont();
    TextLayoutOptions options;
    options.formatting = true;
    const TextLayoutResult coloured = LayoutText(font, "A^cFF0000FFB^^", options);
    ASSERT_EQ(coloured.glyphs.size(), 3u); // A, B and one '^'
    EXPECT_EQ(coloured.glyphs[0].color, Engine::Color::White());
    EXPECT_FLOAT_EQ(coloured.glyphs[1].color.g, 0.0f);
    options.formatting = false;
    EXPECT_EQ(LayoutText(font, "A^cFF0000FFB", options).glyphs.size(), 12u);
}

} // namespace
} // namespace Brenso::Toolkit
