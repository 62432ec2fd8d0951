// Formats the message once so what() stays cheap and stable.
#include "platform/json/JsonError.h"

namespace Brenso::Json {

namespace {
std::string Describe(const std::string& file, const std::string& path, const std::string& problem)
{
    std::string text = file.empty() ? std::string("JSON") : file;
    if (!path.empty())
        text += " at " + path;
    return text + ": " + problem;
}
} // namespace

JsonError::JsonError(std::string file, std::string path, const std::string& problem)
    : std::runtime_error(Describe(file, path, problem)), file_(std::move(file)), path_(std::move(path))
{}

} // namespace Brenso::Json
