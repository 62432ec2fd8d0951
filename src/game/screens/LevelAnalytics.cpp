#include "game/screens/LevelAnalytics.h"

#include "platform/cloud/CloudApp.h"

namespace Brenso::Game::Screens {

void LevelAnalytics::LogLevelEnd(const std::string& levelName)
{
    if (!backendInitialized)
        return;
    Cloud::CloudApp::DefaultInstance().GetAnalytics().LogEvent(Cloud::Analytics::EventLevelEnd,
                                                               Cloud::Analytics::ParameterSuccess, levelName);
}

void LevelAnalytics::LogSelectContent(const std::string& itemId)
{
    if (!backendInitialized)
        return;
    Cloud::CloudApp::DefaultInstance().GetAnalytics().LogEvent(Cloud::Analytics::EventSelectContent,
                                                               Cloud::Analytics::ParameterItemId, itemId);
}

} // namespace Brenso::Game::Screens
