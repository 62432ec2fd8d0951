// LevelFileSource: where the level reader finds its texts and templates by resource path
// ("Text/1", "Prefab/TileGround"). The game reads through the engine's resources; tools and tests
// can read a folder directly.
#pragma once

#include <memory>
#include <optional>
#include <string>

namespace Brenso::Engine {
class Template;
}

namespace Brenso::Game::Level {

class LevelFileSource {
public:
    virtual ~LevelFileSource() = default;

    // The text of a JSON text resource; nullopt when no resource answers the path.
    virtual std::optional<std::string> LoadText(const std::string& path) const = 0;
    // The scene-object template at the path; null when there is none.
    virtual std::shared_ptr<const Engine::Template> LoadTemplate(const std::string& path) const = 0;
    // How errors name the file behind a resource path (for instance "Text/1.json").
    virtual std::string FileName(const std::string& path) const { return path + ".json"; }
};

} // namespace Brenso::Game::Level
