// Text layout.
#include "platform/toolkit/TextLayout.h"

#include <algorithm>

#include "platform/toolkit/Utf8.h"

namespace Brenso::Toolkit {

namespace {

// Lays text out in three passes: Style turns decoded text into coloured characters, BreakLines
// splits them into lines, and LayoutText measures the lines, aligns them to the anchor and emits
// one quad per visible glyph. AdvanceOf does the measuring for both breaking and placing, so the
// two use the same spacing and kerning rules. Positions stay in font pixels with y pointing up
// until they are multiplied by texel size and scale at the end. Nothing is kept between calls.
struct StyledChar {
    char32_t code;
    Engine::Color color;
};

// Gives -1 for anything but a hex digit, which is how Style recognises a malformed colour code;
// upper and lower case both count.
int HexDigit(char32_t c)
{
    if (c >= U'0' && c <= U'9')
        return static_cast<int>(c - U'0');
    if (c >= U'a' && c <= U'f')
        return static_cast<int>(c - U'a' + 10);
    if (c >= U'A' && c <= U'F')
        return static_cast<int>(c - U'A' + 10);
    return -1;
}

// Applies maxChars and, with formatting, the colour codes.
std::vector<StyledChar> Style(const std::u32string& text, const TextLayoutOptions& options)
{
    std::vector<StyledChar> out;
    Engine::Color color = options.color;
    // The limit counts source characters, including those of colour codes and dropped carriage
    // returns. With maxChars 10, a text starting with "^cFF0000FF" shows nothing, as the code
    // alone uses up indices 0 to 9. A negative limit becomes 0.
    const std::size_t limit = static_cast<std::size_t>(std::max(0, options.maxChars));
    for (std::size_t i = 0; i < text.size() && i < limit; ++i) {
        if (options.formatting && text[i] == U'^' && i + 1 < text.size()) {
            // The escape consumes both carets, so "^^cFF0000FF" shows "^cFF0000FF" instead of
            // starting a colour.
            if (text[i + 1] == U'^') {
                out.push_back({U'^', color});
                ++i;
                continue;
            }
            // A code spans ten characters, so index i + 9 must exist. A code that is cut short or
            // has a bad digit falls through and is drawn as typed.
            if (text[i + 1] == U'c' && i + 9 < text.size()) {
                float channels[4];
                bool ok = true;
                for (int k = 0; k < 4 && ok; ++k) {
                    const int high = HexDigit(text[i + 2 + 2 * k]);
                    const int low = HexDigit(text[i + 3 + 2 * k]);
                    ok = high >= 0 && low >= 0;
                    // Two digits make one channel: "80" is 8 * 16 + 0 = 128, or about 0.5 after
                    // the division.
                    channels[k] = ok ? static_cast<float>(high * 16 + low) / 255.0f : 0.0f;
                }
                if (ok) {
                    // Inline colours multiply the base colour, so fading the whole text fades them
                    // too. Each code starts from the base again and does not build on the code
                    // before it.
                    color = {channels[0] * options.color.r, channels[1] * options.color.g,
                             channels[2] * options.color.b, channels[3] * options.color.a};
                    // Skips nine here; the loop's own increment skips the tenth.
                    i += 9;
                    continue;
                }
            }
        }
        // Dropping carriage returns makes a CR LF pair count as one line break.
        if (text[i] == U'\r') {
            continue;
        }
        out.push_back({text[i], color});
    }
    return out;
}

// Spacing follows each character, the last included, and kerning looks at the next character in
// the given vector. The last character of a finished line therefore gets no kerning.
float AdvanceOf(const Font& font, const std::vector<StyledChar>& chars, std::size_t i, const TextLayoutOptions& options)
{
    float advance = font.Advance(chars[i].code) + options.spacing;
    if (options.kerning && i + 1 < chars.size()) {
        advance += font.Kerning(chars[i].code, chars[i + 1].code);
    }
    return advance;
}

// Splits into lines at line feeds and, when wrapping, before words that would pass the width.
std::vector<std::vector<StyledChar>> BreakLines(const Font& font, const std::vector<StyledChar>& chars,
                                                const TextLayoutOptions& options)
{
    // Starting with one line means an empty text still has one line, and a trailing line feed adds
    // an empty one.
    std::vector<std::vector<StyledChar>> lines(1);
    const bool wrap = options.formatting && options.wordWrapWidth > 0.0f;
    float width = 0.0f;
    std::size_t lastSpace = std::string::npos; // index in the current line
    for (std::size_t i = 0; i < chars.size(); ++i) {
        if (chars[i].code == U'\n') {
            lines.emplace_back();
            width = 0.0f;
            lastSpace = std::string::npos;
            continue;
        }
        auto& line = lines.back();
        const float advance = AdvanceOf(font, chars, i, options);
        // A space never causes a break, so it may hang past the width. The check for an empty line
        // lets a single character wider than the limit stand alone instead of opening line after
        // line.
        if (wrap && !line.empty() && chars[i].code != U' ' && width + advance > options.wordWrapWidth) {
            std::vector<StyledChar> carried;
            // With width 50 and advances of 10, "abc defg" reaches 50 at "d" and breaks at "e":
            // "abc" stays, "d" is carried over and "e" joins it. Without a space in the line,
            // nothing is carried and the word is split before the current character.
            if (lastSpace != std::string::npos) {
                carried.assign(line.begin() + static_cast<std::ptrdiff_t>(lastSpace) + 1, line.end());
                line.resize(lastSpace); // the space at the break is dropped
            }
            // This may reallocate the outer vector and invalidate the reference in line, so the
            // code below goes through lines.back().
            lines.push_back(carried);
            width = 0.0f;
            for (std::size_t k = 0; k < carried.size(); ++k) {
                width += AdvanceOf(font, carried, k, options);
            }
            lastSpace = std::string::npos;
        }
        if (chars[i].code == U' ') {
            lastSpace = lines.back().size();
        }
        lines.back().push_back(chars[i]);
        width += advance;
    }
    return lines;
}

} // namespace

// All lines are measured before any glyph is placed, because aligning a line needs the width of
// the widest one.
TextLayoutResult LayoutText(const Font& font, std::string_view utf8, const TextLayoutOptions& options)
{
    TextLayoutResult result;
    const std::vector<StyledChar> chars = Style(DecodeUtf8(utf8), options);
    const auto lines = BreakLines(font, chars, options);
    const float unitX = font.TexelSize() * options.scale.x;
    const float unitY = font.TexelSize() * options.scale.y;

    std::vector<float> lineWidths;
    float widest = 0.0f;
    for (const auto& line : lines) {
        float width = 0.0f;
        for (std::size_t i = 0; i < line.size(); ++i) {
            width += AdvanceOf(font, line, i, options);
        }
        // The guard keeps an empty line at width 0 instead of minus the spacing.
        if (!line.empty()) {
            width -= options.spacing; // no trailing spacing after the last character
        }
        lineWidths.push_back(width);
        widest = std::max(widest, width);
    }
    const int lineCount = static_cast<int>(lines.size());
    // Line spacing goes between lines only: three lines of height 20 with spacing 4 make 68.
    const float blockHeight = lineCount * font.LineHeight() + (lineCount - 1) * options.lineSpacing;
    const Engine::Vector2 anchor = AnchorFraction(options.anchor);
    // Block: x from -anchor.x * widest, top at (1 - anchor.y) * height above the origin.
    const float blockLeft = -anchor.x * widest;
    const float blockTop = (1.0f - anchor.y) * blockHeight;

    for (int row = 0; row < lineCount; ++row) {
        const auto& line = lines[static_cast<std::size_t>(row)];
        // The horizontal anchor also aligns each line within the block. With anchor.x 0.5, a
        // widest line of 100 and a line of 60, the pen starts at -50 + 40 * 0.5 = -30, which
        // centres the line.
        float penX = blockLeft + (widest - lineWidths[static_cast<std::size_t>(row)]) * anchor.x;
        const float baseline = blockTop - row * (font.LineHeight() + options.lineSpacing) - font.Ascender();
        for (std::size_t i = 0; i < line.size(); ++i) {
            const Glyph* glyph = font.Find(line[i].code);
            // A missing glyph or one without area adds no quad, but the pen still advances.
            if (glyph != nullptr && glyph->width > 0.0f && glyph->height > 0.0f) {
                const float left = penX + glyph->bearingX;
                const float top = baseline + glyph->bearingY;
                result.glyphs.push_back({{left * unitX, (top - glyph->height) * unitY},
                                         {(left + glyph->width) * unitX, top * unitY},
                                         {glyph->uvRect.x, glyph->uvRect.y},
                                         {glyph->uvRect.XMax(), glyph->uvRect.YMax()},
                                         line[i].color});
            }
            penX += AdvanceOf(font, line, i, options);
        }
    }
    result.lineCount = lineCount;
    result.bounds = {blockLeft * unitX, (blockTop - blockHeight) * unitY, widest * unitX, blockHeight * unitY};
    // A negative scale mirrors the text and makes the size negative. The rectangle is turned round
    // to keep its size positive: x 0 with width -100 becomes x -100 with width 100. Glyph corners
    // stay mirrored.
    if (unitX < 0.0f) {
        result.bounds.x += result.bounds.width;
        result.bounds.width = -result.bounds.width;
    }
    if (unitY < 0.0f) {
        result.bounds.y += result.bounds.height;
        result.bounds.height = -result.bounds.height;
    }
    return result;
}

} // namespace Brenso::Toolkit
