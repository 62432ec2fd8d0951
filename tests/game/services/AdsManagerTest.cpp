// The rewarded-video gateway: loaded, shown and rewarded with the caller's rounding, every event
// handled on the main thread in raised order, requests while loaded, a loaded video whose event
// is not handled yet, failed loads, and a second copy in a later scene.
#include <optional>
#include <thread>

#include "ServicesTestSupport.h"
#include "game/services/AdsManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Settings.h"

namespace Brenso::Game::Manager {

namespace {

using Engine::Log;

// Runs AdsManager against the static video service and judges it by its loaded flag, the gold a
// handler adds and the order of the log lines. The usual path is to start the manager, request a
// video, wait for the flag and then ask to watch. Events raised by the service are handled during
// a frame, so tests wait with FramesUntil or FramesFor; plain sleeping leaves the events pending.
// Settings are written before the request or start that depends on them.
class AdsManagerTest : public Testing::ServicesFixture {
protected:
    AdsManager* ads = nullptr;

    void SetUp() override
    {
        ServicesFixture::SetUp();
        AdsManager::ServiceVideo().Reset(); // the service outlives each test's engine
        // A short load and a video of no length keep each wait brief.
        Engine::Settings::SetInt(AdsManager::LoadDelayMsKey, 5);
        Engine::Settings::SetInt(AdsManager::VideoSecondsKey, 0);
    }
    void StartManager()
    {
        // The component's Start runs in the following frame, so ads is ready for requests only
        // after it.
        ads = Engine::GameObject::Create("Ads")->AddComponent<AdsManager>();
        Frames(1); // Start
    }
    void LoadVideo()
    {
        ads->RequestRewardBasedVideo();
        // The flag is set by the handler of the loaded event, so once it is true the event has
        // been handled as well.
        ASSERT_TRUE(FramesUntil([&] { return ads->isLoadedRewared; }));
    }
};

TEST(AdsRewardRounding, NearestIntegerWithHalvesToEven)
{
    struct Case {
        double amount;
        int gold;
    };
    // Halves go to the even neighbour: 10.5 gives 10 and 11.5 gives 12, where rounding up would
    // give 11 and 12. 1e30 does not fit an int and is held at the largest one.
    for (const Case& c : {Case{10.5, 10}, Case{11.5, 12}, Case{10.49, 10}, Case{10.51, 11}, Case{-0.5, 0},
                          Case{25.0, 25}, Case{1e30, 2147483647}})
        EXPECT_EQ(AdsManager::RewardToGold(c.amount), c.gold) << c.amount;
}

TEST_F(AdsManagerTest, ShownVideoRewardsTheCallerOnTheMainThreadInRaisedOrder)
{
    // One half that rounds down and one that rounds up, so 100 gold becomes 110 and 112. Both
    // amounts are exact as float, so storing them keeps them true halves.
    for (double amount : {10.5, 11.5}) {
        AdsManager::ServiceVideo().Reset();
        Engine::Settings::SetFloat(AdsManager::RewardAmountKey, float(amount));
        StartManager();
        LoadVideo();
        EXPECT_EQ(AdsManager::Instance(), ads);

        // A screen's rewarded handler, subscribed the way the menu and shop do.
        int gold = 100;
        std::optional<std::thread::id> rewardThread;
        // Passing MainThread() has the handler run there during a frame, not on the thread that
        // raised the event. The token is kept because the lambda refers to locals of this round
        // and must be removed before they go.
        auto token = ads->rewardBasedVideo->OnAdRewarded.Subscribe(
            [&](const Ads::Reward& reward) {
                Log::Info("screen rewarded");
                gold += AdsManager::RewardToGold(reward.amount);
                rewardThread = std::this_thread::get_id();
            },
            AdsManager::MainThread());
        // The log still holds the lines of the first amount, so each search starts at this round's
        // first line.
        int before = int(log_.size());
        ads->UserOptToWatchAd();
        // Closed is the last event of a showing; once its line is there, the reward has been
        // handled too.
        ASSERT_TRUE(FramesUntil([&] { return LineIndex("HandleRewardBasedVideoClosed", before) >= 0; }));
        ads->rewardBasedVideo->OnAdRewarded.Unsubscribe(token);

        EXPECT_EQ(gold, 100 + (amount == 10.5 ? 10 : 12)) << amount;
        // This thread runs the frames, which makes it the engine's main thread.
        EXPECT_EQ(rewardThread, std::this_thread::get_id());
        int opened = LineIndex("HandleRewardBasedVideoOpened", before);
        int started = LineIndex("HandleRewardBasedVideoStarted", before);
        int rewarded = LineIndex("screen rewarded", before);
        int closed = LineIndex("HandleRewardBasedVideoClosed", before);
        // A missing line has index -1. Testing opened for that is enough, since the rising order
        // then rules it out for the other three.
        EXPECT_TRUE(opened >= 0 && opened < started && started < rewarded && rewarded < closed)
            << opened << " " << started << " " << rewarded << " " << closed;
        // Closing clears the flag and asks for the next video at once.
        EXPECT_GE(LineIndex("RequestRewardBasedVideo Inside", closed), 0);
        EXPECT_TRUE(FramesUntil([&] { return ads->isLoadedRewared; })) << "the next video loads";
        // Without this the manager of the second round would be a later copy and destroy itself.
        Engine::DestroyImmediate(&ads->GetGameObject());
    }
}

TEST_F(AdsManagerTest, RequestWhileLoadedOnlyLogsItsFirstLine)
{
    StartManager();
    LoadVideo();
    log_.clear();
    ads->RequestRewardBasedVideo();
    // The line with "Inside" contains this text as well, so a request that went further would
    // count 2.
    EXPECT_EQ(CountLog(Log::Level::Info, "RequestRewardBasedVideo"), 1);
    EXPECT_EQ(CountLog(Log::Level::Info, "Inside"), 0);
}

TEST_F(AdsManagerTest, LoadedVideoWhoseEventIsNotHandledYetIsNotShown)
{
    StartManager();
    ads->RequestRewardBasedVideo();
    auto& video = *ads->rewardBasedVideo;
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!video.IsLoaded() && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(1)); // no frame: the event waits
    ASSERT_TRUE(video.IsLoaded());
    // The video is ready but the manager does not know it yet, and the request to watch goes by
    // the manager's flag.
    EXPECT_FALSE(ads->isLoadedRewared);
    ads->UserOptToWatchAd();
    // These frames handle the waiting event, and also give a showing that was wrongly started time
    // to appear in the log.
    FramesFor(std::chrono::milliseconds(50));
    EXPECT_TRUE(ads->isLoadedRewared);
    EXPECT_EQ(video.GetState(), Ads::RewardedVideo::State::Loaded) << "shown before its loaded event was handled";
    EXPECT_EQ(LineIndex("HandleRewardBasedVideoOpened"), -1);
}

TEST_F(AdsManagerTest, FailedLoadLogsTheMessageAndLeavesNoVideo)
{
    Engine::Settings::SetString(AdsManager::FailureMessageKey, "Network error");
    StartManager();
    ads->RequestRewardBasedVideo();
    ASSERT_TRUE(FramesUntil([&] { return LineIndex("FailedToLoad") >= 0; }));
    EXPECT_EQ(
        CountLog(Log::Level::Info, "HandleRewardBasedVideoFailedToLoad event received with message: Network error"), 1);
    EXPECT_FALSE(ads->isLoadedRewared);
    ads->UserOptToWatchAd();
    FramesFor(std::chrono::milliseconds(30));
    EXPECT_EQ(LineIndex("HandleRewardBasedVideoOpened"), -1);
    // The one line comes from the request above; neither the failure nor the wish to watch adds
    // another.
    EXPECT_EQ(CountLog(Log::Level::Info, "RequestRewardBasedVideo Inside"), 1) << "nothing retries by itself";
}

TEST_F(AdsManagerTest, RequestsCarryTheConfiguredTestDevices)
{
    Engine::Settings::SetString(AdsManager::TestDevice1Key, "device-one");
    StartManager();
    ads->RequestRewardBasedVideo();
    // The first device comes from the setting; the second was not set and takes its default.
    EXPECT_EQ(ads->rewardBasedVideo->LastRequest().testDevices,
              (std::vector<std::string>{"device-one", AdsManager::DefaultTestDevice2}));
}

TEST_F(AdsManagerTest, LaterCopyDestroysItselfAndTheFirstKeepsItsStateAndHandlers)
{
    StartManager();
    LoadVideo();
    auto* copyObject = Engine::GameObject::Create("Ads copy");
    // The reference turns empty when the object is destroyed, which the raw pointer cannot show;
    // copyObject must not be used after the next frame.
    auto copy = Engine::MakeRef(copyObject);
    copyObject->AddComponent<AdsManager>();
    Frames(1);
    EXPECT_FALSE(copy) << "the copy's object was kept";
    EXPECT_EQ(AdsManager::Instance(), ads);
    EXPECT_TRUE(ads->isLoadedRewared);
    // The first manager outlives scene changes, which is how a copy in a later scene comes to meet
    // it.
    EXPECT_TRUE(ads->GetGameObject().KeptAcrossLoads());
    log_.clear();
    ads->UserOptToWatchAd();
    ASSERT_TRUE(FramesUntil([&] { return LineIndex("HandleRewardBasedVideoClosed") >= 0; }));
    // A handler left behind by the copy would write this line a second time.
    EXPECT_EQ(CountLog(Log::Level::Info, "HandleRewardBasedVideoClosed"), 1) << "handled once, by the first";
}

TEST_F(AdsManagerTest, InstanceIsClearedWhenTheApplicationQuits)
{
    StartManager();
    ASSERT_EQ(AdsManager::Instance(), ads);
    // This destroys the manager, so from here on ads must not be followed and only Instance() is
    // asked.
    Engine::Application::Shutdown();
    EXPECT_EQ(AdsManager::Instance(), nullptr);
}

} // namespace

} // namespace Brenso::Game::Manager
