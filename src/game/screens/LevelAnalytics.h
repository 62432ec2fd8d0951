// The analytics events the level screens log. They are recorded only once the cloud backend has
// been initialised (the loading screen sets backendInitialized), as every analytics call in the game.
#pragma once

#include <string>

namespace Brenso::Game::Screens {

class LevelAnalytics {
public:
    static inline bool backendInitialized = false;

    // level_end with its success parameter, e.g. "Online_3_Back" or "Offline_2_Success".
    static void LogLevelEnd(const std::string& levelName);
    // select_content with the item id, e.g. "OpenLikeID".
    static void LogSelectContent(const std::string& itemId);
};

} // namespace Brenso::Game::Screens
