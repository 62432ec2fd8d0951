// DirectoryLevelSource: level files read straight from a folder laid out like assets/
// ("Text/1" -> <root>/Text/1.json). Used by the level validator and by tests.
#pragma once

#include <filesystem>

#include "game/level/LevelFileSource.h"

namespace Brenso::Game::Level {

class DirectoryLevelSource : public LevelFileSource {
public:
    explicit DirectoryLevelSource(std::filesystem::path root) : root_(std::move(root)) {}

    std::optional<std::string> LoadText(const std::string& path) const override;
    std::shared_ptr<const Engine::Template> LoadTemplate(const std::string& path) const override;
    std::string FileName(const std::string& path) const override;

    std::filesystem::path FilePath(const std::string& path) const { return root_ / (path + ".json"); }
    bool Exists(const std::string& path) const;

private:
    std::filesystem::path root_;
};

} // namespace Brenso::Game::Level
