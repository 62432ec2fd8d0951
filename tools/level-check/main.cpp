// level-check: validates levels with the game's own reader.
// Usage: level-check [--assets OVERLAY]... [BASE]
// BASE (default: the shipped assets) holds the tile set and the piece templates; each --assets
// folder lies on top of it, searched first, as the game's --assets does. With overlays only their
// levels are checked, otherwise every level of BASE. Prints one line per problem, exits 1 when there
// is any, 2 when no level is found, 64 on a malformed command line.
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "game/level/DirectoryLevelSource.h"
#include "game/level/LevelValidator.h"

namespace {
constexpr int MaxLevel = 20;
constexpr int ExitUsage = 64;
} // namespace

int main(int argc, char** argv)
{
    using namespace Brenso::Game::Level;
    std::vector<std::filesystem::path> overlays;
    std::filesystem::path base = BRENSO_ASSETS_DIR;
    bool baseGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        if (word == "--assets" && i + 1 < argc) {
            overlays.emplace_back(argv[++i]);
        } else if (word.rfind("--", 0) != 0 && !baseGiven) {
            base = word;
            baseGiven = true;
        } else {
            std::cerr << "level-check: usage: level-check [--assets OVERLAY]... [BASE]\n";
            return ExitUsage;
        }
    }
    std::vector<std::filesystem::path> roots = overlays;
    roots.push_back(base);
    const DirectoryLevelSource source(roots);
    const LevelValidator validator(source);
    // The levels to check are those of the overlays when there are any.
    const std::vector<std::filesystem::path> levelRoots = overlays.empty() ? std::vector{base} : overlays;
    const DirectoryLevelSource levelsFrom(levelRoots);

    std::vector<LevelValidator::Problem> problems = validator.CheckTileSet();
    int levels = 0;
    for (int n = 1; n <= MaxLevel; ++n) {
        const std::string id = std::to_string(n);
        if (!levelsFrom.Exists("Text/" + id))
            continue;
        ++levels;
        for (auto& problem : validator.CheckLevel(id))
            problems.push_back(std::move(problem));
    }
    for (const auto& problem : problems)
        std::cout << problem.Line() << "\n";
    if (levels == 0) {
        std::cerr << "level-check: no level files under";
        for (const auto& root : levelRoots)
            std::cerr << " " << (root / "Text").string();
        std::cerr << "\n";
        return 2;
    }
    std::cout << levels << " levels checked, " << problems.size() << " problems\n";
    return problems.empty() ? 0 : 1;
}
