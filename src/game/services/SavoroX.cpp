// Thin on purpose: the settings store does the persistence.
#include "game/services/SavoroX.h"

#include "platform/engine/Settings.h"

namespace Brenso::Game::Manager {

bool SavoroX::SetBool(const std::string& name, bool value) { return Engine::Settings::SetInt(name, value ? 1 : 0); }

bool SavoroX::GetBool(const std::string& name, bool defaultValue)
{
    return Engine::Settings::GetInt(name, defaultValue ? 1 : 0) == 1;
}

} // namespace Brenso::Game::Manager
