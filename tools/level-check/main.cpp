// level-check: validates every level shipped in an assets folder with the game's own reader.
// Usage: level-check [ASSETS_DIR]   (default: assets). Prints one line per problem, exits 1 when
// there is any, 2 when the folder holds no level.
#include <filesystem>
#include <iostream>

#include "game/level/DirectoryLevelSource.h"
#include "game/level/LevelValidator.h"

int main(int argc, char** argv)
{
    using namespace Brenso::Game::Level;
    const std::filesystem::path root = argc > 1 ? argv[1] : "assets";
    const DirectoryLevelSource source(root);
    const LevelValidator validator(source);

    std::vector<LevelValidator::Problem> problems = validator.CheckTileSet();
    int levels = 0;
    for (int n = 1; n <= 20; ++n) {
        const std::string id = std::to_string(n);
        if (!source.Exists("Text/" + id))
            continue;
        ++levels;
        for (auto& problem : validator.CheckLevel(id))
            problems.push_back(std::move(problem));
    }
    for (const auto& problem : problems)
        std::cout << problem.Line() << "\n";
    if (levels == 0) {
        std::cerr << "level-check: no level files under " << (root / "Text").string() << "\n";
        return 2;
    }
    std::cout << levels << " levels checked, " << problems.size() << " problems\n";
    return problems.empty() ? 0 : 1;
}
