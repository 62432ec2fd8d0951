// The level header, object file and tile set as a level start reads them. The input holds the
// three texts separated by NUL bytes; a missing part is an empty file. Reading may fail only with
// the reader's own error.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "game/level/LevelFiles.h"
#include "platform/json/JsonError.h"

namespace {

class MemorySource : public Brenso::Game::Level::LevelFileSource {
public:
    std::string header, objects, tiles;
    std::optional<std::string> LoadText(const std::string& path) const override
    {
        if (path == "Text/1")
            return header;
        if (path == "Text/1data")
            return objects;
        if (path == "Text/tileset")
            return tiles;
        return std::nullopt;
    }
    std::shared_ptr<const Brenso::Engine::Template> LoadTemplate(const std::string&) const override { return {}; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    MemorySource source;
    for (std::string* part : {&source.header, &source.objects, &source.tiles}) {
        const std::size_t end = rest.find('\0');
        *part = std::string(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    try {
        const auto files = Brenso::Game::Level::LevelFiles::Load("1", source);
        (void)files;
    } catch (const Brenso::Json::JsonError&) {}
    return 0;
}
