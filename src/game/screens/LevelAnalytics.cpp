/*
 * Sends one analytics event with a single text parameter per call; the public methods only pick
 * the event and parameter names, and all go through the same check of the cloud services.
 */
#include "game/screens/LevelAnalytics.h"

#include "game/screens/BackendSetup.h"
#include "platform/cloud/CloudApp.h"

namespace Brenso::Game::Screens {

namespace {
// Drops the event when the services are not up: nothing is kept for later, and the check comes
// before the app instance is touched.
void LogWhenUp(const char* event, const char* parameter, const std::string& value)
{
    if (!BackendSetup::Initialized())
        return;
    Cloud::CloudApp::DefaultInstance().GetAnalytics().LogEvent(event, parameter, value);
}
} // namespace

void LevelAnalytics::LogLevelEnd(const std::string& levelName)
{
    LogWhenUp(Cloud::Analytics::EventLevelEnd, Cloud::Analytics::ParameterSuccess, levelName);
}

void LevelAnalytics::LogLevelStart(const std::string& levelName)
{
    LogWhenUp(Cloud::Analytics::EventLevelStart, Cloud::Analytics::ParameterLevelName, levelName);
}

void LevelAnalytics::LogSelectContent(const std::string& itemId)
{
    LogWhenUp(Cloud::Analytics::EventSelectContent, Cloud::Analytics::ParameterItemId, itemId);
}

void LevelAnalytics::LogJoinGroup(const std::string& groupId)
{
    LogWhenUp(Cloud::Analytics::EventJoinGroup, Cloud::Analytics::ParameterGroupId, groupId);
}

} // namespace Brenso::Game::Screens
