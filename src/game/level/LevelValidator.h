// LevelValidator: the authoring rules the map builder and the object placer rely on, checked over
// the shipped level files with the game's own reader. Each problem names its file and, where there
// is one, the cell.
#pragma once

#include <string>
#include <vector>

#include "game/level/DirectoryLevelSource.h"

namespace Brenso::Game::Level {

class LevelValidator {
public:
    struct Problem {
        std::string file;
        std::string where; // "[row, col]", a key path, or empty
        std::string what;
        std::string Line() const { return file + ": " + (where.empty() ? "" : where + ": ") + what; }
    };

    explicit LevelValidator(const DirectoryLevelSource& source) : source_(source) {}

    // Checks the tile set once and level id against it; returns every problem found.
    std::vector<Problem> CheckLevel(const std::string& id) const;
    std::vector<Problem> CheckTileSet() const;

private:
    // Empty when the template's file and every template it builds on exist and read; otherwise
    // what is wrong with the first that does not. including: the templates that led here.
    std::string TemplateProblem(const std::string& path, std::vector<std::string> including = {}) const;

    const DirectoryLevelSource& source_;
};

} // namespace Brenso::Game::Level
