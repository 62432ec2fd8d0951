// Parses JSON text into a tree that JsonValue views share. The file name given here travels with
// every value so errors deep in the tree still say which file was wrong.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/json/JsonValue.h"

namespace Brenso::Json {

class JsonDocument {
public:
    // Deeper nesting than this is refused before any tree is built: the library recurses per level,
    // and no file of ours comes near it.
    static constexpr std::size_t MAX_DEPTH = 128;

    // Throws JsonError on malformed text, on a number no double holds and on nesting deeper than
    // MAX_DEPTH; fileName only labels errors.
    static JsonValue Parse(std::string_view text, std::string fileName = {});
    // Reads and parses a file; a missing or unreadable file is a JsonError too.
    static JsonValue ParseFile(const std::filesystem::path& path);

    // The deepest nesting of arrays and objects in the text, counted without parsing it (brackets
    // inside strings do not count). Malformed text gives some depth; the parser rejects it after.
    static std::size_t NestingDepth(std::string_view text);
};

} // namespace Brenso::Json
