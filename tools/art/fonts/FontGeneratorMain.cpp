// Build-time generator of the bitmap font data: renders the listed code point ranges of each font
// with FreeType, packs the glyphs into one page and writes "Font/<Name> data.png" and
// "Font/<Name> data.json" (metrics, glyph rectangles, offsets, advances and kerning pairs).
//
//   brenso-art-fonts --manifest assets/art/fonts.json --font-dir DIR --out <generated assets dir>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "../pack/AtlasImage.h"
#include "../pack/AtlasPacker.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace Brenso::Art {
namespace {

// One rendered character, measured in pixels. The bearings run from the pen position on the
// baseline to the bitmap's left and top edges, the latter counted upward. The pixels are a copy,
// because FreeType reuses its glyph slot at the next load.
struct Glyph {
    unsigned code = 0;
    int width = 0;
    int height = 0;
    int bearingX = 0;
    int bearingY = 0;
    double advance = 0;
    std::vector<std::uint32_t> pixels; // premultiplied white, alpha = coverage
};

// FreeType reports errors as codes, 0 meaning success; as exceptions they reach the same handler
// in main as JSON and file errors.
void Check(FT_Error error, const std::string& what)
{
    if (error != 0) {
        throw std::runtime_error(what + " failed (FreeType error " + std::to_string(error) + ")");
    }
}

// The page's pixels already have Cairo's ARGB32 form, premultiplied with alpha in the top byte of
// a native 32-bit word, so they are copied unconverted.
void WritePng(const AtlasImage& image, const fs::path& path)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.Width(), image.Height());
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    // Row by row, since Cairo may pad its rows: the stride is in bytes and can exceed width * 4.
    for (int y = 0; y < image.Height(); ++y) {
        std::memcpy(data + static_cast<std::size_t>(y) * stride,
                    image.Pixels().data() + static_cast<std::size_t>(y) * image.Width(),
                    static_cast<std::size_t>(image.Width()) * 4);
    }
    // Cairo must be told of pixels written directly into its memory before it uses the surface
    // again.
    cairo_surface_mark_dirty(surface);
    const cairo_status_t status = cairo_surface_write_to_png(surface, path.string().c_str());
    // Destroyed before the status is tested, so the throw does not leak the surface.
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

// Makes one font's PNG and JSON: renders each glyph, packs and copies those that have pixels, then
// lists them all with metrics and kerning. If a step throws, the face stays open until main closes
// the library, which frees its faces too.
void GenerateFont(FT_Library library, const json& font, const fs::path& fontDir, const fs::path& outDir)
{
    const std::string name = font.at("name").get<std::string>();
    const fs::path file = fontDir / font.at("file").get<std::string>();
    const int size = font.at("size").get<int>();
    const int padding = 2;

    FT_Face face = nullptr;
    Check(FT_New_Face(library, file.string().c_str(), 0, &face), "opening " + file.string());
    Check(FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size)), "sizing " + name);

    std::vector<Glyph> glyphs;
    for (const json& range : font.at("ranges")) {
        const unsigned first = range.at(0).get<unsigned>();
        const unsigned last = range.at(1).get<unsigned>();
        // Both ends belong to the range. A code that appears in two ranges is rendered and listed
        // twice.
        for (unsigned code = first; code <= last; ++code) {
            if (FT_Get_Char_Index(face, code) == 0) {
                continue; // the font has no glyph for it; the text mesh skips unknown characters
            }
            Check(FT_Load_Char(face, code, FT_LOAD_RENDER), "rendering a glyph of " + name);
            const FT_GlyphSlot slot = face->glyph;
            Glyph glyph;
            glyph.code = code;
            glyph.width = static_cast<int>(slot->bitmap.width);
            glyph.height = static_cast<int>(slot->bitmap.rows);
            glyph.bearingX = slot->bitmap_left;
            glyph.bearingY = slot->bitmap_top;
            // FreeType advances are in 1/64 pixel: 672 becomes 10.5.
            glyph.advance = slot->advance.x / 64.0;
            glyph.pixels.resize(static_cast<std::size_t>(glyph.width) * glyph.height);
            for (int y = 0; y < glyph.height; ++y) {
                for (int x = 0; x < glyph.width; ++x) {
                    // The pitch is the byte distance between bitmap rows and may exceed the width,
                    // while the copy is tightly packed.
                    const std::uint32_t a = slot->bitmap.buffer[y * slot->bitmap.pitch + x];
                    // Coverage goes into all four bytes: 128 gives 0x80808080, half-transparent
                    // white with premultiplied colour.
                    glyph.pixels[static_cast<std::size_t>(y) * glyph.width + x] = (a << 24) | (a << 16) | (a << 8) | a;
                }
            }
            glyphs.push_back(std::move(glyph));
        }
    }

    // Blank glyphs (the space) take no room on the page.
    std::vector<PackSize> sizes;
    // Maps a packed rectangle back to its glyph. With the glyphs space, A and B it holds 1 and 2,
    // so layout.rects[0] lands in rects[1], and rects[0] keeps its initial value.
    std::vector<std::size_t> packedGlyphs;
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        if (glyphs[i].width > 0 && glyphs[i].height > 0) {
            sizes.push_back({glyphs[i].width, glyphs[i].height});
            packedGlyphs.push_back(i);
        }
    }
    const AtlasLayout layout = PackAtlas(sizes, padding);
    AtlasImage page(layout.width, layout.height);
    std::vector<PackedRect> rects(glyphs.size());
    for (std::size_t k = 0; k < packedGlyphs.size(); ++k) {
        const Glyph& glyph = glyphs[packedGlyphs[k]];
        rects[packedGlyphs[k]] = layout.rects[k];
        // Glyphs keep a transparent rim: extruding coverage would smear the letters.
        page.Blit(glyph.pixels.data(), glyph.width, layout.rects[k], 0);
    }

    json glyphList = json::array();
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const Glyph& glyph = glyphs[i];
        // Blank glyphs are listed too, because their advance is still needed to space the text.
        glyphList.push_back(json{
            {"code", glyph.code},
            {"rect", {rects[i].x, rects[i].y, rects[i].width, rects[i].height}},
            {"offset", {glyph.bearingX, glyph.bearingY}},
            {"advance", glyph.advance},
        });
    }
    json kerning = json::array();
    if (FT_HAS_KERNING(face)) {
        for (const Glyph& left : glyphs) {
            // Asks for each ordered pair, as the kerning of A before V is not that of V before A:
            // 100 glyphs mean 10,000 pairs.
            for (const Glyph& right : glyphs) {
                FT_Vector delta{};
                FT_Get_Kerning(face, FT_Get_Char_Index(face, left.code), FT_Get_Char_Index(face, right.code),
                               FT_KERNING_DEFAULT, &delta);
                // Pairs without an adjustment are left out to keep the file small; -64 is stored
                // as -1.0 pixel.
                if (delta.x != 0) {
                    kerning.push_back(json{left.code, right.code, delta.x / 64.0});
                }
            }
        }
    }

    const std::string base = name + " data";
    const fs::path dir = outDir / "Font";
    fs::create_directories(dir);
    WritePng(page, dir / (base + ".png"));
    std::ofstream out(dir / (base + ".json"));
    // The metrics are read from the open face, so this must come before FT_Done_Face.
    out << json{
        {"name", name},
        {"size", size},
        {"lineHeight", face->size->metrics.height / 64.0},
        {"ascender", face->size->metrics.ascender / 64.0},
        {"descender", face->size->metrics.descender / 64.0},
        {"texture", base + ".png"},
        {"textureWidth", layout.width},
        {"textureHeight", layout.height},
        {"glyphs", glyphList},
        {"kerning", kerning},
    }.dump(1) << '\n';
    FT_Done_Face(face);
    // A failed open leaves the stream in its failed state and turns the writes into no-ops, so it
    // is caught here too. The face is already closed by then.
    if (!out) {
        throw std::runtime_error("cannot write font data of " + name);
    }
    std::cout << "art: font " << name << " " << glyphs.size() << " glyphs on " << layout.width << "x" << layout.height
              << "\n";
}

} // namespace
} // namespace Brenso::Art

int main(int argc, char** argv)
{
    fs::path manifest, fontDir, outDir;
    // Options come in pairs, so a last option without a value is not read, and an unknown option
    // is skipped together with its value.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--manifest") {
            manifest = argv[i + 1];
        } else if (option == "--font-dir") {
            fontDir = argv[i + 1];
        } else if (option == "--out") {
            outDir = argv[i + 1];
        }
    }
    if (manifest.empty() || fontDir.empty() || outDir.empty()) {
        std::cerr << "usage: brenso-art-fonts --manifest FILE --font-dir DIR --out DIR\n";
        // Exit code 2 stands for a wrong call, 1 for a generation that failed.
        return 2;
    }
    FT_Library library = nullptr;
    try {
        std::ifstream in(manifest);
        if (!in) {
            throw std::runtime_error("cannot read " + manifest.string());
        }
        const json fonts = json::parse(in);
        Brenso::Art::Check(FT_Init_FreeType(&library), "starting FreeType");
        // Fonts are written one at a time: a failure ends the run, but the files of the fonts
        // before it stay.
        for (const json& font : fonts.at("fonts")) {
            Brenso::Art::GenerateFont(library, font, fontDir, outDir);
        }
        FT_Done_FreeType(library);
    } catch (const std::exception& error) {
        // Still null if the failure came before FreeType started, for example with an unreadable
        // manifest.
        if (library != nullptr) {
            FT_Done_FreeType(library);
        }
        std::cerr << "brenso-art-fonts: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
