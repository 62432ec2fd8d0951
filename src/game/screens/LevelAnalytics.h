// The analytics events the screens log. They are recorded only once the cloud services were set
// up in this run (the resource manager's backendInitialized), as every analytics call in the game.
#pragma once

#include <string>

namespace Brenso::Game::Screens {

class LevelAnalytics {
public:
    // level_end with its success parameter, e.g. "Online_3_Back" or "Offline_2_Success".
    static void LogLevelEnd(const std::string& levelName);
    // level_start with the level name, e.g. "Offline_1".
    static void LogLevelStart(const std::string& levelName);
    // select_content with the item id, e.g. "OpenLikeID".
    static void LogSelectContent(const std::string& itemId);
    // join_group with the group id, e.g. "OfflineMode".
    static void LogJoinGroup(const std::string& groupId);
};

} // namespace Brenso::Game::Screens
