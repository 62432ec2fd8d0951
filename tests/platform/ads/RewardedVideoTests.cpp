// The stand-in rewarded-video network: scripted fills and failures, the show sequence with its
// countdown panel, and main-thread delivery of events in raised order.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/ads/AdsService.h"
#include "platform/ads/RewardedVideo.h"

using namespace Brenso::Ads;
using namespace std::chrono_literals;

namespace {

// Collects event names from any thread and lets the test wait for a count.
class Journal {
public:
    // Both lists grow under the same lock, so an index names the same event in each of them. The
    // lock is released before waiters are woken, so they can take it at once.
    void Add(std::string entry)
    {
        {
            std::lock_guard lock(mutex_);
            entries_.push_back(std::move(entry));
            threads_.push_back(std::this_thread::get_id());
        }
        changed_.notify_all();
    }
    // The count is the total since the journal was made, not the number of new entries, so a test
    // that waits repeatedly has to raise it. Entries that are already there satisfy the wait
    // immediately; false means the time ran out.
    bool WaitFor(size_t count, std::chrono::milliseconds timeout = 5s)
    {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, timeout, [&] { return entries_.size() >= count; });
    }
    // Returns a copy made under the lock, so a test can compare it while the video's thread goes
    // on adding.
    std::vector<std::string> Entries()
    {
        std::lock_guard lock(mutex_);
        return entries_;
    }
    std::vector<std::thread::id> Threads()
    {
        std::lock_guard lock(mutex_);
        return threads_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> entries_;
    std::vector<std::thread::id> threads_;
};

class RewardedVideoTest : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so this declaration has to stay above the video.
    Journal journal; // outlives the video, whose thread may still be raising
    RewardedVideo video;

    void SetUp() override
    {
        video.SetInitialized(true);
        RewardedVideoSettings settings;
        settings.loadDelay = 5ms;
        settings.videoSeconds = 0;
        video.SetSettings(settings);
        // No poster is passed here, so the handlers run on whichever thread raises the event. That
        // is why the journal needs its lock.
        video.OnAdLoaded.Subscribe([this] { journal.Add("loaded"); });
        video.OnAdFailedToLoad.Subscribe([this](const std::string& message) { journal.Add("failed:" + message); });
        video.OnAdOpening.Subscribe([this] { journal.Add("opening"); });
        video.OnAdStarted.Subscribe([this] { journal.Add("started"); });
        video.OnAdRewarded.Subscribe([this](const Reward& reward) {
            journal.Add("rewarded:" + reward.type + ":" + std::to_string(reward.amount));
        });
        video.OnAdClosed.Subscribe([this] { journal.Add("closed"); });
    }
    // Changes a copy of the current settings and sets it back, so what a test does not mention
    // keeps the values given in SetUp.
    void Script(const std::function<void(RewardedVideoSettings&)>& change)
    {
        auto settings = video.Settings();
        change(settings);
        video.SetSettings(settings);
    }
};

TEST_F(RewardedVideoTest, RequestLoadsAfterTheDelayOnTheServiceThread)
{
    Script([](auto& s) { s.loadDelay = 60ms; });
    // Taken before the request, so the measured time covers the whole delay and the lower bound of
    // 60 ms holds however slow the machine is.
    auto start = std::chrono::steady_clock::now();
    video.LoadAd(AdRequest().AddTestDevice("t1").AddTestDevice("t2"), "unit");
    EXPECT_FALSE(video.IsLoaded());
    ASSERT_TRUE(journal.WaitFor(1));
    EXPECT_GE(std::chrono::steady_clock::now() - start, 60ms);
    EXPECT_EQ(journal.Entries(), std::vector<std::string>{"loaded"});
    EXPECT_NE(journal.Threads()[0], std::this_thread::get_id());
    EXPECT_TRUE(video.IsLoaded());
    EXPECT_EQ(video.LastRequest().testDevices, (std::vector<std::string>{"t1", "t2"}));
}

TEST_F(RewardedVideoTest, FailedLoadsCarryTheNetworkMessage)
{
    struct Case {
        const char* name;
        std::function<void(RewardedVideoSettings&)> script;
        bool initialized;
        std::string unit;
        std::string message;
    };
    std::vector<Case> cases = {
        {"scripted failure", [](auto& s) { s.failureMessage = "Network error"; }, true, "unit", "Network error"},
        {"no fill", [](auto& s) { s.fillRate = 0.0; }, true, "unit", "No fill"},
        {"not initialised", [](auto&) {}, false, "unit", "Internal error: the ads service is not initialised"},
        {"no unit", [](auto&) {}, true, "", "Invalid request: no ad unit id"},
    };
    // The journal is not emptied between rows, so the number to wait for rises by one each time
    // and the last entry belongs to the current row.
    size_t expected = 0;
    for (const auto& c : cases) {
        // Each row starts from default settings. Otherwise the scripted "Network error" of the
        // first row would still be set when the second one expects "No fill".
        auto settings = RewardedVideoSettings();
        settings.loadDelay = 1ms;
        video.SetSettings(settings);
        Script(c.script);
        // Set for every row, because the third one switches it off and the fourth needs it on
        // again.
        video.SetInitialized(c.initialized);
        video.LoadAd(AdRequest(), c.unit);
        ASSERT_TRUE(journal.WaitFor(++expected)) << c.name;
        EXPECT_EQ(journal.Entries().back(), "failed:" + c.message) << c.name;
        EXPECT_FALSE(video.IsLoaded()) << c.name;
    }
}

TEST_F(RewardedVideoTest, RequestsWhileLoadingOrLoadedAreIgnored)
{
    Script([](auto& s) { s.loadDelay = 30ms; });
    video.LoadAd(AdRequest(), "unit");
    video.LoadAd(AdRequest(), "unit");
    ASSERT_TRUE(journal.WaitFor(1));
    // The first two requests overlap while loading; this one comes when a video is already loaded.
    // Neither extra request may raise an event of its own.
    video.LoadAd(AdRequest(), "unit");
    // Well over the 30 ms load delay, so a second load, had one been started, would have been
    // entered by now.
    std::this_thread::sleep_for(80ms);
    EXPECT_EQ(journal.Entries(), std::vector<std::string>{"loaded"});
}

TEST_F(RewardedVideoTest, ShowRunsTheWholeSequenceAndNeedsALoadedVideo)
{
    video.Show(); // nothing loaded: nothing happens
    // The journal writes the amount with std::to_string, which prints six decimals, so 10.5 is
    // expected as 10.500000.
    Script([](auto& s) { s.reward = {"gold", 10.5}; });
    video.LoadAd(AdRequest(), "unit");
    ASSERT_TRUE(journal.WaitFor(1));
    video.Show();
    // Five entries are the "loaded" from before plus the four events of the show.
    ASSERT_TRUE(journal.WaitFor(5));
    EXPECT_EQ(journal.Entries(),
              (std::vector<std::string>{"loaded", "opening", "started", "rewarded:gold:10.500000", "closed"}));
    EXPECT_FALSE(video.IsLoaded());
    video.Show(); // shown videos are gone
    std::this_thread::sleep_for(30ms);
    EXPECT_EQ(journal.Entries().size(), 5u);
}

TEST_F(RewardedVideoTest, CountdownPanelIsWatchedToTheEndBeforeTheReward)
{
    // The panel writes to the same journal as the event handlers, so one list shows how its calls
    // and the events interleave.
    struct RecordingPanel : VideoPanel {
        Journal& journal;
        explicit RecordingPanel(Journal& j) : journal(j) {}
        void Open(int left) override { journal.Add("panel-open:" + std::to_string(left)); }
        void Countdown(int left) override { journal.Add("panel:" + std::to_string(left)); }
        void Close() override { journal.Add("panel-close"); }
    };
    video.SetPanel(std::make_shared<RecordingPanel>(journal));
    // One second gives the shortest countdown with a step in it: the panel opens at 1, counts to 0
    // and closes, and only then comes the reward. With the five ad events that makes the eight
    // entries waited for below.
    Script([](auto& s) { s.videoSeconds = 1; });
    video.LoadAd(AdRequest(), "unit");
    ASSERT_TRUE(journal.WaitFor(1));
    auto start = std::chrono::steady_clock::now();
    video.Show();
    ASSERT_TRUE(journal.WaitFor(8));
    EXPECT_GE(std::chrono::steady_clock::now() - start, 1s);
    EXPECT_EQ(journal.Entries(), (std::vector<std::string>{"loaded", "opening", "started", "panel-open:1", "panel:0",
                                                           "panel-close", "rewarded:coins:10.000000", "closed"}));
}

TEST(AdEvent, PostedDeliveriesKeepRaisedOrderAndDropUnsubscribedOnes)
{
    // Stands in for the main thread's work queue: the poster only stores the work, and the test
    // decides when it runs.
    std::vector<std::function<void()>> mainQueue;
    std::mutex queueMutex;
    Poster post = [&](std::function<void()> work) {
        std::lock_guard lock(queueMutex);
        mainQueue.push_back(std::move(work));
    };
    AdEvent<int> event;
    std::vector<std::string> seen;
    event.Subscribe([&](const int& v) { seen.push_back("a" + std::to_string(v)); }, post);
    auto b = event.Subscribe([&](const int& v) { seen.push_back("b" + std::to_string(v)); }, post);
    std::thread raiser([&] {
        event.Raise(1);
        event.Raise(2);
    });
    // After the join both raises have been posted and no other thread touches the queue, so it can
    // be read below without the lock.
    raiser.join();
    EXPECT_TRUE(seen.empty()); // nothing runs before the main thread drains
    event.Unsubscribe(b);      // b leaves with deliveries still queued
    // Both values were raised while b was still subscribed, yet neither b1 nor b2 arrives: whether
    // a subscriber is still there is decided when the work runs, not when it is posted.
    for (auto& work : mainQueue)
        work();
    EXPECT_EQ(seen, (std::vector<std::string>{"a1", "a2"}));
    EXPECT_EQ(event.SubscriberCount(), 1u);
}

TEST(AdsService, InitialisesTheSharedRewardedVideo)
{
    auto& service = AdsService::Instance();
    service.Initialize("");
    EXPECT_FALSE(service.IsInitialized());
    service.Initialize("app-id");
    EXPECT_TRUE(service.IsInitialized());
    EXPECT_EQ(service.AppId(), "app-id");
    // The addresses are compared, so this asks for one and the same video on each call, not merely
    // an equal one.
    EXPECT_EQ(&service.GetRewardedVideo(), &AdsService::Instance().GetRewardedVideo());
}

} // namespace
