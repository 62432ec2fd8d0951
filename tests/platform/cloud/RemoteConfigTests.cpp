// Remote configuration: defaults, fetch from the values file (missing file, bad file, cache,
// throttle), activation and typed reads.
#include <gtest/gtest.h>

#include <fstream>

#include "CloudTestSupport.h"
#include "platform/cloud/RemoteConfig.h"

using namespace Brenso::Cloud;
using nlohmann::json;

namespace {

// Tests follow a value from a JSON file to a typed read: a fetch loads the file and records its
// outcome in Info, ActivateFetched puts the fetched values into use, and GetValue answers from
// remote values, then defaults, then a static empty value. Each test builds its own RemoteConfig
// on the fixture's folder, so it can choose limits and starts with no fetch behind it.
class RemoteConfigTest : public ::testing::Test {
protected:
    CloudTest::Environment env;

    // Opening the stream truncates the file, so a second call replaces the first text. The
    // temporary closes at the end of the statement, which puts the text on disk before a fetch
    // follows.
    void WriteValues(const std::string& text)
    {
        std::ofstream(env.folder.Path() / RemoteConfigOptions::ValuesFileName) << text;
    }
    // The default expiration of zero makes a call read the file again instead of reusing a recent
    // fetch. The returned task has been waited for, so callers can check its status directly.
    // EXPECT is used because a fatal assertion cannot stand in a function that returns a value.
    static Task<Nothing> Fetch(RemoteConfig& config, std::chrono::milliseconds expiration = {})
    {
        auto task = config.FetchAsync(expiration);
        EXPECT_TRUE(task.Wait(CloudTest::Patience));
        return task;
    }
};

TEST_F(RemoteConfigTest, DefaultsAreTypedAndUnknownKeysAreStatic)
{
    RemoteConfig config(env.Options());
    config.SetDefaults({{"url", "not url"}, {"require_update", false}, {"current_version", 100}});
    EXPECT_EQ(config.GetValue("url").StringValue(), "not url");
    EXPECT_FALSE(config.GetValue("require_update").BooleanValue());
    EXPECT_EQ(config.GetValue("current_version").LongValue(), 100);
    EXPECT_EQ(config.GetValue("current_version").GetSource(), ConfigValue::Source::Default);
    // A key with neither a remote value nor a default still gives a usable value, which reads as
    // 0; its source is what tells it from a real zero.
    EXPECT_EQ(config.GetValue("absent").GetSource(), ConfigValue::Source::Static);
    EXPECT_EQ(config.GetValue("absent").LongValue(), 0);
    EXPECT_EQ(config.Info().lastFetchStatus, LastFetchStatus::Pending);
}

TEST_F(RemoteConfigTest, MissingValuesFileIsASuccessfulFetchWithNoValues)
{
    RemoteConfig config(env.Options());
    config.SetDefaults({{"current_version", 100}});
    auto task = Fetch(config);
    EXPECT_TRUE(task.IsSucceeded());
    EXPECT_EQ(config.Info().lastFetchStatus, LastFetchStatus::Success);
    EXPECT_GT(config.Info().fetchTimeMilliseconds, 0);
    config.ActivateFetched();
    // Activating a fetch that brought no values leaves the defaults in force.
    EXPECT_EQ(config.GetValue("current_version").LongValue(), 100);
}

TEST_F(RemoteConfigTest, FetchedValuesTakeEffectOnlyWhenActivated)
{
    WriteValues(R"({"current_version": 102, "require_update": true, "url": "https://store.example/game"})");
    RemoteConfig config(env.Options());
    config.SetDefaults({{"current_version", 100}});
    ASSERT_TRUE(Fetch(config).IsSucceeded());
    // The file already says 102, but the default of 100 holds until activation.
    EXPECT_EQ(config.GetValue("current_version").LongValue(), 100);
    EXPECT_TRUE(config.ActivateFetched());
    EXPECT_FALSE(config.ActivateFetched()); // nothing new the second time
    EXPECT_EQ(config.GetValue("current_version").LongValue(), 102);
    EXPECT_EQ(config.GetValue("current_version").GetSource(), ConfigValue::Source::Remote);
    EXPECT_TRUE(config.GetValue("require_update").BooleanValue());
    EXPECT_EQ(config.GetValue("url").StringValue(), "https://store.example/game");
}

TEST_F(RemoteConfigTest, TypedReadsOfTextValues)
{
    struct Case {
        std::string text;
        bool boolean;
        std::int64_t integer;
    };
    // Booleans ignore case, and "1" counts as true. Integers need the whole text to be a number,
    // so "12abc" gives 0. -9000000000 does not fit in 32 bits and shows that the full 64-bit range
    // is read.
    for (const Case& c :
         {Case{"true", true, 0}, Case{"TRUE", true, 0}, Case{"1", true, 1}, Case{"0", false, 0}, Case{"no", false, 0},
          Case{"-9000000000", false, -9000000000LL}, Case{"12abc", false, 0}, Case{"", false, 0}}) {
        ConfigValue value(c.text, ConfigValue::Source::Remote);
        EXPECT_EQ(value.BooleanValue(), c.boolean) << c.text;
        EXPECT_EQ(value.LongValue(), c.integer) << c.text;
    }
}

TEST_F(RemoteConfigTest, UnreadableValuesFileFailsWithReasonError)
{
    // Three ways to fail: text that is not JSON, JSON whose top level is not an object, and an
    // object holding a nested object as a value.
    for (std::string text : {"{not json", "[1, 2]", R"({"nested": {"a": 1}})"}) {
        WriteValues(text);
        RemoteConfig config(env.Options());
        EXPECT_TRUE(Fetch(config).IsFaulted()) << text;
        EXPECT_EQ(config.Info().lastFetchStatus, LastFetchStatus::Failure);
        EXPECT_EQ(config.Info().lastFetchFailureReason, FetchFailureReason::Error);
        // A failed fetch leaves nothing waiting to be activated.
        EXPECT_FALSE(config.ActivateFetched());
    }
}

TEST_F(RemoteConfigTest, CacheExpirationReusesARecentFetch)
{
    WriteValues(R"({"k": "old"})");
    RemoteConfig config(env.Options());
    ASSERT_TRUE(Fetch(config).IsSucceeded());
    config.ActivateFetched();
    WriteValues(R"({"k": "new"})");
    // The previous fetch is far younger than 12 hours, so this one succeeds without taking in the
    // changed file. The zero expiration further down forces a new read.
    ASSERT_TRUE(Fetch(config, std::chrono::hours(12)).IsSucceeded());
    config.ActivateFetched();
    EXPECT_EQ(config.GetValue("k").StringValue(), "old");
    ASSERT_TRUE(Fetch(config, std::chrono::milliseconds(0)).IsSucceeded());
    config.ActivateFetched();
    EXPECT_EQ(config.GetValue("k").StringValue(), "new");
}

TEST_F(RemoteConfigTest, FetchesBeyondTheLimitAreThrottledUntilTheWindowEnds)
{
    RemoteConfigOptions limits;
    // Two fetches are allowed per ten-minute window, so the third one below is refused with its
    // own failure reason.
    limits.fetchLimit = 2;
    limits.throttleWindow = std::chrono::minutes(10);
    RemoteConfig config(env.Options(), limits);
    EXPECT_TRUE(Fetch(config).IsSucceeded());
    EXPECT_TRUE(Fetch(config).IsSucceeded());
    // Taken after the two allowed fetches. A window counted from either of them ends no later than
    // ten minutes from here; the lower bound of nine minutes leaves slack for a slow run.
    auto before = std::chrono::system_clock::now();
    EXPECT_TRUE(Fetch(config).IsFaulted());
    auto info = config.Info();
    EXPECT_EQ(info.lastFetchStatus, LastFetchStatus::Failure);
    EXPECT_EQ(info.lastFetchFailureReason, FetchFailureReason::Throttled);
    auto end = std::chrono::system_clock::time_point(std::chrono::milliseconds(info.throttledEndTimeMilliseconds));
    EXPECT_GT(end, before + std::chrono::minutes(9));
    EXPECT_LE(end, before + std::chrono::minutes(10));
}

} // namespace
