// Order of roots: the command line's extra root first, then the shipped ones.
#include "platform/engine/CommandLine.h"

namespace Brenso::Engine {

CommandLine CommandLine::Parse(const std::vector<std::string>& arguments,
                               std::vector<std::filesystem::path> shippedRoots, ApplicationOptions defaults)
{
    CommandLine result;
    result.options = std::move(defaults);
    std::vector<std::filesystem::path> extra;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        auto value = [&](const char* what) -> const std::string* {
            if (i + 1 >= arguments.size() || arguments[i + 1].rfind("--", 0) == 0) {
                result.errors.push_back(a + " needs " + what);
                return nullptr;
            }
            return &arguments[++i];
        };
        if (a == "--headless") {
            result.options.headless = true;
        } else if (a == "--assets") {
            if (const std::string* dir = value("a folder"))
                extra.emplace_back(*dir);
        } else if (a == "--data") {
            if (const std::string* dir = value("a folder"))
                result.options.dataPath = *dir;
        } else {
            result.rest.push_back(a);
        }
    }
    result.options.assetRoots = std::move(extra);
    for (auto& root : shippedRoots)
        result.options.assetRoots.push_back(std::move(root));
    return result;
}

std::vector<std::string> CommandLine::Arguments(int argc, char** argv)
{
    std::vector<std::string> out;
    for (int i = 1; i < argc; ++i)
        out.emplace_back(argv[i]);
    return out;
}

} // namespace Brenso::Engine
