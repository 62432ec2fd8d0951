// Bitmap font data.
#include "platform/toolkit/Font.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/engine/Resources.h"

namespace Brenso::Toolkit {

// Turns a JSON description of a bitmap font, plus the page image stored beside it, into a Font and
// answers lookups on the result. FromBytes fills the glyph and kerning maps; Find, Kerning and
// Advance then only read them, and report an absent entry as null or 0 instead of failing.
Font::Font(std::string name, float lineHeight, float ascender, std::shared_ptr<Render::Texture> texture)
    : name_(std::move(name)), lineHeight_(lineHeight), ascender_(ascender), texture_(std::move(texture))
{}

std::shared_ptr<Font> Font::FromBytes(std::string bytes, const std::string& resourcePath)
{
    const nlohmann::json root = nlohmann::json::parse(bytes);
    const std::string pagePath = resourcePath + ".png";
    const std::optional<std::string> page = Engine::Resources::ReadBytes(pagePath);
    if (!page) {
        throw std::runtime_error("missing font page " + pagePath);
    }
    auto font = std::make_shared<Font>(root.at("name").get<std::string>(), root.at("lineHeight").get<float>(),
                                       root.at("ascender").get<float>(), Render::Texture::FromBytes(*page, pagePath));
    const float pageWidth = root.at("textureWidth").get<float>();
    const float pageHeight = root.at("textureHeight").get<float>();
    for (const nlohmann::json& entry : root.at("glyphs")) {
        Glyph glyph;
        glyph.code = entry.at("code").get<char32_t>();
        const auto& rect = entry.at("rect");
        const float x = rect.at(0).get<float>(), y = rect.at(1).get<float>();
        glyph.width = rect.at(2).get<float>();
        glyph.height = rect.at(3).get<float>();
        // The y of a rectangle is measured down from the top of the page but texture coordinates
        // start at the bottom, so the lower edge is flipped: y 10 with height 20 on a 100-pixel
        // page gives 1 - 30/100 = 0.7, and a height of 0.2.
        glyph.uvRect = {x / pageWidth, 1.0f - (y + glyph.height) / pageHeight, glyph.width / pageWidth,
                        glyph.height / pageHeight};
        glyph.bearingX = entry.at("offset").at(0).get<float>();
        glyph.bearingY = entry.at("offset").at(1).get<float>();
        glyph.advance = entry.at("advance").get<float>();
        font->AddGlyph(glyph);
    }
    // Kerning is optional and falls back to an empty array, whereas a key missing from the at()
    // lookups throws.
    for (const nlohmann::json& pair : root.value("kerning", nlohmann::json::array())) {
        font->AddKerning(pair.at(0).get<char32_t>(), pair.at(1).get<char32_t>(), pair.at(2).get<float>());
    }
    return font;
}

const Glyph* Font::Find(char32_t code) const
{
    auto found = glyphs_.find(code);
    return found == glyphs_.end() ? nullptr : &found->second;
}

float Font::Kerning(char32_t first, char32_t second) const
{
    auto found = kerning_.find(Pair(first, second));
    return found == kerning_.end() ? 0.0f : found->second;
}

float Font::Advance(char32_t code) const
{
    const Glyph* glyph = Find(code);
    return glyph ? glyph->advance : 0.0f;
}

} // namespace Brenso::Toolkit
