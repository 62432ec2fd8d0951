// ResourceLevelSource: level files and templates through the engine's resources ("Text/1" is the
// first of Text/1, Text/1.json, ... in the resource roots).
#pragma once

#include "game/level/LevelFileSource.h"

namespace Brenso::Game::Level {

class ResourceLevelSource : public LevelFileSource {
public:
    std::optional<std::string> LoadText(const std::string& path) const override;
    std::shared_ptr<const Engine::Template> LoadTemplate(const std::string& path) const override;
};

} // namespace Brenso::Game::Level
