// A bitmap font loaded from "Font/<name> data": glyph rectangles on one page, offsets, advances,
// kerning pairs and line metrics, all in font pixels.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/engine/Asset.h"
#include "platform/engine/Rect.h"
#include "platform/render/Texture.h"

namespace Brenso::Toolkit {

struct Glyph {
    char32_t code = 0;
    Engine::Rect uvRect; // texture coordinates, origin bottom-left
    float width = 0.0f;  // pixels
    float height = 0.0f;
    float bearingX = 0.0f; // from the pen to the glyph's left edge
    float bearingY = 0.0f; // from the baseline up to the glyph's top edge
    float advance = 0.0f;
};

class Font : public Engine::Asset {
public:
    static std::shared_ptr<Font> FromBytes(std::string bytes, const std::string& resourcePath);
    Font(std::string name, float lineHeight, float ascender, std::shared_ptr<Render::Texture> texture);

    const std::string& Name() const { return name_; }
    float LineHeight() const { return lineHeight_; }
    float Ascender() const { return ascender_; }
    // World units per font pixel at text scale 1.
    float TexelSize() const { return texelSize_; }
    const std::shared_ptr<Render::Texture>& Texture() const { return texture_; }

    void AddGlyph(const Glyph& glyph) { glyphs_[glyph.code] = glyph; }
    void AddKerning(char32_t first, char32_t second, float amount) { kerning_[Pair(first, second)] = amount; }
    // Null when the font has no glyph for the character.
    const Glyph* Find(char32_t code) const;
    float Kerning(char32_t first, char32_t second) const;
    // The advance of a character in pixels (0 when it has no glyph): the cursor of a text field
    // steps by half the space's advance.
    float Advance(char32_t code) const;

private:
    static std::uint64_t Pair(char32_t a, char32_t b) { return (static_cast<std::uint64_t>(a) << 32) | b; }

    std::string name_;
    float lineHeight_;
    float ascender_;
    float texelSize_ = 0.01f;
    std::shared_ptr<Render::Texture> texture_;
    std::unordered_map<char32_t, Glyph> glyphs_;
    std::unordered_map<std::uint64_t, float> kerning_;
};

} // namespace Brenso::Toolkit
