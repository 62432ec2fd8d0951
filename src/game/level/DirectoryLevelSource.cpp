/*
 * Turns a level path into a .json file under one of the root folders and reads it whole. Templates
 * go through the same text load, so a file that cannot be opened gives nullopt there and null
 * here.
 */
#include "game/level/DirectoryLevelSource.h"

#include <fstream>
#include <sstream>

#include "platform/engine/Template.h"

namespace Brenso::Game::Level {

std::optional<std::string> DirectoryLevelSource::LoadText(const std::string& path) const
{
    // Binary mode keeps the bytes as they are on disk, without line-end translation.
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

namespace {
bool IsFile(const std::filesystem::path& file)
{
    // The error_code overload reports a failed lookup as false instead of throwing.
    std::error_code error;
    return std::filesystem::is_regular_file(file, error);
}
} // namespace

std::filesystem::path DirectoryLevelSource::FilePath(const std::string& path) const
{
    const std::string name = path + ".json";
    for (const std::filesystem::path& root : roots_)
        if (IsFile(root / name))
            return root / name;
    // front() needs the list of roots to be non-empty.
    return roots_.front() / name;
}

bool DirectoryLevelSource::Exists(const std::string& path) const { return IsFile(FilePath(path)); }

} // namespace Brenso::Game::Level
