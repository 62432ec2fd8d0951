// Parsing keeps file order of object keys (designers read the files; tools rewrite them) and
// reports the byte position of a syntax error.
#include "platform/json/JsonDocument.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/json/JsonError.h"

namespace Brenso::Json {

JsonValue JsonDocument::Parse(std::string_view text, std::string fileName)
{
    nlohmann::ordered_json root;
    try {
        root = nlohmann::ordered_json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::parse_error& error) {
        throw JsonError(fileName, {}, "malformed JSON at byte " + std::to_string(error.byte));
    }
    return JsonValue::Adopt(std::move(root), std::move(fileName));
}

JsonValue JsonDocument::ParseFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw JsonError(path.string(), {}, "cannot open file");
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path.string());
}

} // namespace Brenso::Json
