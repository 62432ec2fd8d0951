// DirectoryLevelSource: level files read straight from folders laid out like assets/
// ("Text/1" -> <root>/Text/1.json). With several roots a file is read from the first that has it,
// so an overlay folder in front of the shipped assets replaces only the files it holds, as the
// game's resource roots do. Used by the level validator and by tests.
#pragma once

#include <filesystem>
#include <vector>

#include "game/level/LevelFileSource.h"

namespace Brenso::Game::Level {

class DirectoryLevelSource : public LevelFileSource {
public:
    explicit DirectoryLevelSource(std::filesystem::path root) : roots_{std::move(root)} {}
    // The first root is searched first; there is at least one.
    explicit DirectoryLevelSource(std::vector<std::filesystem::path> roots) : roots_(std::move(roots)) {}

    std::optional<std::string> LoadText(const std::string& path) const override;
    std::shared_ptr<const Engine::Template> LoadTemplate(const std::string& path) const override;
    std::string FileName(const std::string& path) const override;

    // The file in the first root that has it; the first root's when none has.
    std::filesystem::path FilePath(const std::string& path) const;
    bool Exists(const std::string& path) const;

private:
    std::vector<std::filesystem::path> roots_;
};

} // namespace Brenso::Game::Level
