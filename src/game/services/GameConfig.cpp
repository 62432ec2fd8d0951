// Version numbers compare as integers with the remote "current_version".
#include "game/services/GameConfig.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "platform/engine/Settings.h"

namespace Brenso::Game::Manager {

// Turns stored progress and dotted version text into plain integers within known bounds: progress
// is clamped, so 25 reads as 20 and -3 as 0, and unusable version text gives 0.
int GameConfig::StoredProgress() { return std::clamp(Engine::Settings::GetInt(BREAKED_LEVEL_KEY, 0), 0, MAX_LEVEL); }

int GameConfig::gameVersion() { return VersionNumber(GAME_VERSION); }

int GameConfig::VersionNumber(std::string_view version)
{
    std::string digits;
    for (char c : version)
        if (c != '.')
            digits += c;
    int value = 0;
    const char* end = digits.data() + digits.size();
    // "1.0.1" arrives as "101" and parses whole; "1.0b" stops at the b, so ptr falls short of end.
    auto [ptr, error] = std::from_chars(digits.data(), end, value);
    if (digits.empty() || error != std::errc() || ptr != end)
        return 0;
    return value;
}

} // namespace Brenso::Game::Manager
