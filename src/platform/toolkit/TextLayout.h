// Lays a UTF-8 text out in a font: lines, word wrap, spacing, kerning, inline colours and the
// anchor. The result is glyph quads in the text mesh's local space and the block's bounds.
//
// Units: spacing, line spacing and the wrap width are font pixels; results are world units
// (font pixels x the font's texel size x scale). With formatting on, "^cRRGGBBAA" sets the
// colour of what follows and "^^" writes one '^'; the wrap width applies only with formatting.
#pragma once

#include <string_view>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Rect.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/toolkit/Anchor.h"
#include "platform/toolkit/Font.h"

namespace Brenso::Toolkit {

struct TextLayoutOptions {
    Anchor anchor = Anchor::UpperLeft;
    int maxChars = 16384;
    float lineSpacing = 0.0f;
    float spacing = 0.0f;
    bool kerning = false;
    bool formatting = false;
    float wordWrapWidth = 0.0f;
    Engine::Color color = Engine::Color::White();
    Engine::Vector3 scale = Engine::Vector3::One();
};

struct LaidGlyph {
    Engine::Vector2 min, max;
    Engine::Vector2 uvMin, uvMax;
    Engine::Color color;
};

struct TextLayoutResult {
    std::vector<LaidGlyph> glyphs;
    Engine::Rect bounds; // the text block (all lines at full line height)
    int lineCount = 0;
};

TextLayoutResult LayoutText(const Font& font, std::string_view utf8, const TextLayoutOptions& options);

} // namespace Brenso::Toolkit
