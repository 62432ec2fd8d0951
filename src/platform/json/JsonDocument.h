// Parses JSON text into a tree that JsonValue views share. The file name given here travels with
// every value so errors deep in the tree still say which file was wrong.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/json/JsonValue.h"

namespace Brenso::Json {

class JsonDocument {
public:
    // Throws JsonError on malformed text; fileName only labels errors.
    static JsonValue Parse(std::string_view text, std::string fileName = {});
    // Reads and parses a file; a missing or unreadable file is a JsonError too.
    static JsonValue ParseFile(const std::filesystem::path& path);
};

} // namespace Brenso::Json
