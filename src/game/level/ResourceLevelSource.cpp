/*
 * Passes level text and template requests straight to the engine's resources and keeps nothing
 * itself.
 */
#include "game/level/ResourceLevelSource.h"

#include "platform/engine/Resources.h"
#include "platform/engine/Template.h"

namespace Brenso::Game::Level {

std::optional<std::string> ResourceLevelSource::LoadText(const std::string& path) const
{
    return Engine::Resources::LoadText(path);
}

std::shared_ptr<const Engine::Template> ResourceLevelSource::LoadTemplate(const std::string& path) const
{
    // A missing path gives null here, so Load is called only for a path that exists.
    if (!Engine::Resources::Exists(path))
        return nullptr;
    return Engine::Resources::Load<Engine::Template>(path);
}

} // namespace Brenso::Game::Level
