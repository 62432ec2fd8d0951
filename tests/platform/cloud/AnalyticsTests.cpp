// Analytics: events with their parameter and the user id in force, the collection switch, user
// properties and session settings, all read back from the store in the data folder.
#include <gtest/gtest.h>

#include <fstream>

#include "CloudTestSupport.h"
#include "platform/cloud/Analytics.h"
#include "platform/cloud/Sqlite.h"

using namespace Brenso::Cloud;
using nlohmann::json;

namespace {

// Logs events and settings through Analytics and reads them back, mostly through its own Recorded
// calls and once straight from the database file. Each test has its own environment, whose folder
// holds the store and whose callbacks the options point to. The environment is therefore declared
// before the analytics object and outlives it. Values are compared as JSON, so a number and its
// text are different results.
TEST(Analytics, RecordsEventsInOrderWithParameterAndUserId)
{
    CloudTest::Environment env;
    Analytics analytics(env.Options());
    analytics.LogEvent(Analytics::EventAppOpen);
    analytics.SetUserId("cmwzrnhg_lohe_3.2.2");
    analytics.LogEvent(Analytics::EventJoinGroup, Analytics::ParameterGroupId, "OnlineMode");
    analytics.LogEvent(Analytics::EventLevelEnd, Analytics::ParameterSuccess, "Online_3_Fail");
    analytics.LogEvent("custom", "count", 7);

    auto events = analytics.RecordedEvents();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].name, "app_open");
    EXPECT_TRUE(events[0].parameterName.empty());
    // The user id is taken when an event is logged: this one came before SetUserId, and setting
    // the id later does not fill it in.
    EXPECT_TRUE(events[0].userId.empty());
    EXPECT_EQ(events[1].name, "join_group");
    EXPECT_EQ(events[1].parameterName, "group_id");
    EXPECT_EQ(events[1].parameterValue, json("OnlineMode"));
    EXPECT_EQ(events[1].userId, "cmwzrnhg_lohe_3.2.2");
    EXPECT_EQ(events[2].parameterValue, json("Online_3_Fail"));
    // The integer keeps its type in the store; it does not come back as the string "7".
    EXPECT_EQ(events[3].parameterValue, json(7));
    EXPECT_LT(events[0].sequence, events[3].sequence);
}

TEST(Analytics, CollectionSwitchDropsEventsWhileOff)
{
    CloudTest::Environment env;
    Analytics analytics(env.Options());
    analytics.SetAnalyticsCollectionEnabled(false);
    analytics.LogEvent(Analytics::EventLevelStart, Analytics::ParameterLevelName, "Offline_1");
    analytics.SetAnalyticsCollectionEnabled(true);
    analytics.LogEvent(Analytics::EventLevelStart, Analytics::ParameterLevelName, "Offline_2");
    auto events = analytics.RecordedEvents();
    // An event logged while collection is off is dropped for good, not held back until it is
    // switched on again.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].parameterValue, json("Offline_2"));
    EXPECT_EQ(analytics.RecordedSetting("collection_enabled"), "1");
}

TEST(Analytics, PropertiesAndSessionSettingsPersistForAReader)
{
    CloudTest::Environment env;
    {
        // The inner block matters: writes are queued, and destroying the object puts them in the
        // file before another connection reads it.
        Analytics analytics(env.Options());
        analytics.SetUserProperty(Analytics::UserPropertySignUpMethod, "Google");
        analytics.SetMinimumSessionDuration(std::chrono::seconds(10));
        analytics.SetSessionTimeoutDuration(std::chrono::minutes(30));
        analytics.LogEvent(Analytics::EventSelectContent, Analytics::ParameterItemId, "OpenShopID");
    } // closing applies everything queued

    // What a curious player would do: open the file and look.
    SqliteConnection file(env.folder.Path() / "analytics.sqlite3");
    auto rows = file.Prepare("SELECT name, parameter_value FROM events");
    ASSERT_TRUE(rows.Step());
    EXPECT_EQ(rows.Text(0), "select_content");
    // Parameter values are stored as JSON text, so a string keeps its quotation marks in the
    // column.
    EXPECT_EQ(rows.Text(1), "\"OpenShopID\"");

    Analytics reopened(env.Options());
    EXPECT_EQ(reopened.RecordedUserProperties(), (std::map<std::string, std::string>{{"sign_up_method", "Google"}}));
    // Durations are kept as text in milliseconds: 10 s is 10000 and 30 min is 1800000.
    EXPECT_EQ(reopened.RecordedSetting("minimum_session_ms"), "10000");
    EXPECT_EQ(reopened.RecordedSetting("session_timeout_ms"), "1800000");
}

TEST(Analytics, UnusableStoreIsReportedOnceAndNeverThrows)
{
    CloudTest::Environment env;
    auto options = env.Options();
    std::ofstream(env.folder.Path() / "file") << "x";
    // The parent is a regular file, so no folder can be created below it and the store cannot be
    // opened. This fails whatever rights the user running the test has.
    options.dataFolder = env.folder.Path() / "file" / "below";
    Analytics analytics(options);
    analytics.LogEvent(Analytics::EventAppOpen);
    // Logging and reading both go on without a store: the event is lost and the list is empty.
    EXPECT_TRUE(analytics.RecordedEvents().empty());
    EXPECT_TRUE(env.log.Contains("Analytics store unavailable"));
}

} // namespace
