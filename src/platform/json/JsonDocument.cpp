// Parsing keeps file order of object keys (designers read the files; tools rewrite them) and
// reports the byte position of a syntax error.
#include "platform/json/JsonDocument.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/json/JsonError.h"

namespace Brenso::Json {

std::size_t JsonDocument::NestingDepth(std::string_view text)
{
    std::size_t depth = 0;
    std::size_t deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i; // the escaped character cannot end the string
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > deepest)
                deepest = depth;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

JsonValue JsonDocument::Parse(std::string_view text, std::string fileName)
{
    if (NestingDepth(text) > MAX_DEPTH)
        throw JsonError(fileName, {}, "nested deeper than " + std::to_string(MAX_DEPTH) + " levels");
    nlohmann::ordered_json root;
    try {
        root = nlohmann::ordered_json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::parse_error& error) {
        throw JsonError(fileName, {}, "malformed JSON at byte " + std::to_string(error.byte));
    } catch (const nlohmann::json::exception& error) {
        // Numbers too large for a double land here, as any other complaint of the library would.
        throw JsonError(fileName, {}, std::string("unreadable JSON: ") + error.what());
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
