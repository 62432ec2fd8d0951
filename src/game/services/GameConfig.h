// Game-wide constants: stored-settings key names, the game version and numbers shared by the
// screens and the level runtime.
#pragma once

#include <string_view>

namespace Brenso::Game::Manager {

class GameConfig {
public:
    static constexpr const char* GAME_VERSION = "1.0.1";

    static constexpr const char* BREAKED_LEVEL_KEY = "BREAKED_LEVEL_KEY";
    static constexpr const char* UUID_KEY = "UUID_KEY";
    static constexpr const char* ON_MUSIC_KEY = "ON_MUSIC_KEY";
    static constexpr const char* ON_SOUND_KEY = "ON_SOUND_KEY";
    static constexpr const char* USER_ALIAS = "USER_ALIAS";
    static constexpr const char* REGION_CONNECTION = "REGION_CONNECTION";
    static constexpr const char* BREAKED_GUIDE_REGION = "BREAKED_GUIDE_REGION";
    // The older multiplayer screen's region code.
    static constexpr const char* BEST_REGION = "BEST_REGION";

    static constexpr int DEFAULT_LIVE_TO_START = 1;
    static constexpr int ITEM_PLUS_1 = 1;
    static constexpr int ITEM_PLUS_2 = 2;
    static constexpr int TIME_TO_START_MATCH = 3;
    static constexpr int MAX_LEVEL = 20;
    static constexpr float MAX_VALUE_MUSIC = 0.7f;

    // Written by the older main screen's level button; the older multiplayer screen's rooms play it.
    static inline int currentLevelId = 0;

    // The stored progress (BREAKED_LEVEL_KEY) read back into 0..MAX_LEVEL: an edited or damaged
    // settings file may hold any integer, and progress beyond the last level opens nothing.
    static int StoredProgress();

    // GAME_VERSION without its dots, as a decimal number: 101.
    static int gameVersion();
    // The same rule for any version text; text that is not a number gives 0.
    static int VersionNumber(std::string_view version);
};

} // namespace Brenso::Game::Manager
