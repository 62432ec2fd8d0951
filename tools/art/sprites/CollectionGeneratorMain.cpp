// Build-time generator of the sprite collections and frame-animation libraries. Reads the art
// manifest, draws every listed sprite with its registered function, packs each collection into one
// atlas page and writes Collection/<Key>.png, Collection/<Key>.json and Animation/<Library>.json.
//
//   brenso-art-sprites --manifest assets/art/collections.json --out <generated assets dir>
#include <cairo.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "../pack/AtlasImage.h"
#include "../pack/AtlasPacker.h"
#include "SpriteRegistry.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace Brenso::Art {
namespace {

// Turns a JSON manifest into atlas pages and their descriptions. For each collection, main has
// GenerateCollection read the entries into this struct, ask PackAtlas for positions, draw the
// sprites one by one and copy them into the atlas, then write the PNG and JSON. Entries, sizes and
// rects run in parallel by index, so their order must not change between these steps. Errors
// travel as exceptions up to main, which ends the run with a nonzero code.
struct SpriteEntry {
    std::string name;
    int width = 0;
    int height = 0;
    double pivotX = 0.5; // fraction of the width from the left edge
    double pivotY = 0.5; // fraction of the height from the bottom edge
};

// Malformed JSON makes parse throw, and main reports that the same way as a missing file.
json ReadJsonFile(const fs::path& path)
{
    std::ifstream in(path);
    if (!in) {
        throw std::runtime_error("cannot read " + path.string());
    }
    return json::parse(in);
}

void WriteJsonFile(const fs::path& path, const json& value)
{
    std::ofstream out(path);
    out << value.dump(1) << '\n';
    // One check after the write covers both a failed open and a failed write, since either leaves
    // the stream in a failed state.
    if (!out) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

// Draws one sprite on its own canvas; returns the surface (caller destroys it).
cairo_surface_t* DrawSprite(const SpriteEntry& entry)
{
    // Looked up before the canvas is created, so an unknown name throws with nothing to release.
    SpriteDrawing drawing = SpriteRegistry::Instance().Find(entry.name);
    if (drawing == nullptr) {
        throw std::runtime_error("no drawing function for sprite " + entry.name);
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, entry.width, entry.height);
    cairo_t* cr = cairo_create(surface);
    drawing(cr, entry.width, entry.height);
    cairo_destroy(cr);
    // Cairo may hold back drawing, and the caller reads the pixels directly, so they must be
    // flushed first.
    cairo_surface_flush(surface);
    return surface;
}

void WritePng(const AtlasImage& image, const fs::path& path)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.Width(), image.Height());
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    // Copied row by row because the stride cairo picks may be larger than width * 4 bytes.
    for (int y = 0; y < image.Height(); ++y) {
        std::memcpy(data + static_cast<std::size_t>(y) * stride,
                    image.Pixels().data() + static_cast<std::size_t>(y) * image.Width(),
                    static_cast<std::size_t>(image.Width()) * 4);
    }
    // Tells cairo that the pixels changed behind its back; without it the PNG could be written
    // from stale contents.
    cairo_surface_mark_dirty(surface);
    // The status is kept so that the surface is released before a failure throws.
    const cairo_status_t status = cairo_surface_write_to_png(surface, path.string().c_str());
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

// Required keys are read with at(), which throws when one is missing; padding and pivot are
// optional.
void GenerateCollection(const json& collection, const fs::path& outDir)
{
    const std::string key = collection.at("key").get<std::string>();
    const double pixelsPerUnit = collection.at("pixelsPerUnit").get<double>();
    const int padding = collection.value("padding", 2);

    std::vector<SpriteEntry> entries;
    std::set<std::string> names;
    for (const json& sprite : collection.at("sprites")) {
        SpriteEntry entry;
        entry.name = sprite.at("name").get<std::string>();
        entry.width = sprite.at("size").at(0).get<int>();
        entry.height = sprite.at("size").at(1).get<int>();
        if (sprite.contains("pivot")) {
            entry.pivotX = sprite.at("pivot").at(0).get<double>();
            entry.pivotY = sprite.at("pivot").at(1).get<double>();
        }
        // insert reports false for a name already in the set. A second entry with that name would
        // make lookups by name ambiguous.
        if (!names.insert(entry.name).second) {
            throw std::runtime_error(key + " lists sprite " + entry.name + " twice");
        }
        entries.push_back(entry);
    }

    std::vector<PackSize> sizes;
    for (const SpriteEntry& entry : entries) {
        sizes.push_back({entry.width, entry.height});
    }
    const AtlasLayout layout = PackAtlas(sizes, padding);
    AtlasImage atlas(layout.width, layout.height);

    json definitions = json::array();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const SpriteEntry& entry = entries[i];
        cairo_surface_t* surface = DrawSprite(entry);
        const auto* pixels = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(surface));
        // The stride is in bytes and a pixel takes 4, so the division turns it into pixels. The
        // padding must be the value given to PackAtlas, which reserved that border around the
        // rect.
        atlas.Blit(pixels, cairo_image_surface_get_stride(surface) / 4, layout.rects[i], padding);
        cairo_surface_destroy(surface);

        const double texel = 1.0 / pixelsPerUnit;
        const double unitWidth = entry.width * texel;
        const double unitHeight = entry.height * texel;
        const PackedRect& rect = layout.rects[i];
        // The id is the position in the manifest list, so reordering sprites there renumbers them.
        // Bounds hold the lower left corner relative to the pivot, then the size, in units: 50x200
        // pixels at 100 pixels per unit with a centred pivot gives -0.25, -1, 0.5, 2.
        definitions.push_back(json{
            {"name", entry.name},
            {"id", static_cast<int>(i)},
            {"rect", {rect.x, rect.y, rect.width, rect.height}},
            {"bounds", {-entry.pivotX * unitWidth, -entry.pivotY * unitHeight, unitWidth, unitHeight}},
            {"texelSize", {texel, texel}},
        });
    }

    const fs::path dir = outDir / "Collection";
    // Does nothing when the directory exists, so repeated runs overwrite the old output.
    fs::create_directories(dir);
    WritePng(atlas, dir / (key + ".png"));
    WriteJsonFile(dir / (key + ".json"), json{
                                             {"name", key},
                                             {"texture", key + ".png"},
                                             {"textureWidth", layout.width},
                                             {"textureHeight", layout.height},
                                             {"pixelsPerUnit", pixelsPerUnit},
                                             {"sprites", definitions},
                                         });
    std::cout << "art: " << key << " " << entries.size() << " sprites on " << layout.width << "x" << layout.height
              << "\n";
}

// The library object is written out unchanged; only its name is read, to form the file name.
void GenerateAnimationLibrary(const json& library, const fs::path& outDir)
{
    const std::string name = library.at("library").get<std::string>();
    const fs::path dir = outDir / "Animation";
    fs::create_directories(dir);
    WriteJsonFile(dir / (name + ".json"), library);
}

} // namespace
} // namespace Brenso::Art

int main(int argc, char** argv)
{
    fs::path manifest;
    fs::path outDir;
    // Arguments are taken in pairs. An unknown option is skipped together with its value, a last
    // option without a value is ignored, and a repeated option keeps its last value.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--manifest") {
            manifest = argv[i + 1];
        } else if (option == "--out") {
            outDir = argv[i + 1];
        }
    }
    if (manifest.empty() || outDir.empty()) {
        std::cerr << "usage: brenso-art-sprites --manifest FILE --out DIR\n";
        // Exit code 2 means wrong usage, while 1 means that generation failed.
        return 2;
    }
    try {
        const json art = Brenso::Art::ReadJsonFile(manifest);
        // The first error stops the run, and collections finished before it stay on disk.
        for (const json& collection : art.at("collections")) {
            Brenso::Art::GenerateCollection(collection, outDir);
        }
        // A manifest without animations falls back to an empty array and the loop does nothing.
        for (const json& library : art.value("animations", json::array())) {
            Brenso::Art::GenerateAnimationLibrary(library, outDir);
        }
    } catch (const std::exception& error) {
        std::cerr << "brenso-art-sprites: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
