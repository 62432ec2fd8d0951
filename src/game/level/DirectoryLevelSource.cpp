#include "game/level/DirectoryLevelSource.h"

#include <fstream>

#include "platform/engine/Template.h"
#include <sstream>

namespace Brenso::Game::Level {

std::optional<std::string> DirectoryLevelSource::LoadText(const std::string& path) const
{
    std::ifstream in(FilePath(path), std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::shared_ptr<const Engine::Template> DirectoryLevelSource::LoadTemplate(const std::string& path) const
{
    std::optional<std::string> text = LoadText(path);
    if (!text)
        return nullptr;
    return Engine::Template::FromBytes(std::move(*text), path);
}

std::string DirectoryLevelSource::FileName(const std::string& path) const { return path + ".json"; }

bool DirectoryLevelSource::Exists(const std::string& path) const
{
    std::error_code error;
    return std::filesystem::is_regular_file(FilePath(path), error);
}

} // namespace Brenso::Game::Level
