// The loading job's order, progress and timing against the ad wait; the cache's edge cases; the
// single live manager.
#include <algorithm>

#include "FrameworkFixture.h"
#include "game/framework/ResourceManager.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"

namespace Brenso::Game::Testing {
namespace {

using Manager::ResourceManager;

// Routines need a component to run on. This empty one carries the loading jobs on an object
// separate from the overlay.
class JobHost : public Engine::Component {};

class ResourceManagerTest : public FrameworkFixture {
protected:
    void SetUp() override
    {
        FrameworkFixture::SetUp();
        // Each startup key gets a file of its own. The key "Nowhere", used further down, has none
        // on purpose.
        for (const char* key : {"MainCollection", "GameCollection", "FontCollection", "BackgroundCollection"})
            WriteCollectionFile(key);
        Engine::GameObject* overlay = Engine::GameObject::Create("Overlay");
        // The overlay is inactive while the manager is added, so DontDestroy is already set when
        // the manager first becomes active.
        overlay->SetActive(false);
        manager_ = overlay->AddComponent<ResourceManager>();
        manager_->DontDestroy = true;
        overlay->SetActive(true);
        host_ = Engine::GameObject::Create("Loading")->AddComponent<JobHost>();
        manager_->loadedPercent = [this](int percent) { percents_.push_back(percent); };
        manager_->loadedFinish = [this] {
            // The calls are counted and not just flagged, so that a job finishing twice is
            // noticed.
            ++finished_;
            finishTime_ = Engine::Time::TimeSinceStart();
        };
    }

    static std::vector<std::string> StartupKeys()
    {
        return {"MainCollection", "GameCollection", "FontCollection", "BackgroundCollection"};
    }

    ResourceManager* manager_ = nullptr;
    JobHost* host_ = nullptr;
    std::vector<int> percents_;
    int finished_ = 0;
    // The negative value stands for a job that has not finished.
    double finishTime_ = -1.0;
};

// The job loads its keys and waits for an ad side by side. The rows vary which of the two ends
// last and whether the ad wait ends by an ad or by its timeout.
struct AdWaitCase {
    const char* name;
    float adsTimeout;
    float adReadyAfter; // seconds after the job starts; below 0: never
};

class LoadingJobWithAdsTest : public ResourceManagerTest, public ::testing::WithParamInterface<AdWaitCase> {};

TEST_P(LoadingJobWithAdsTest, LoadsInOrderAndFinishesWhenBothLoadingAndAdWaitHaveEnded)
{
    const AdWaitCase c = GetParam();
    // A few frames pass first, so the times below are measured from a start that is not zero.
    RunFrames(3);
    const double start = Engine::Time::TimeSinceStart();
    // The hook stands in for an ad service: it raises hasAds once the row's time has passed, and
    // not at all for a negative time.
    manager_->checkingAds = [this, c, start] {
        if (c.adReadyAfter >= 0.0f && Engine::Time::TimeSinceStart() - start >= c.adReadyAfter)
            manager_->hasAds = true;
    };
    host_->StartRoutine(manager_->LoadingJobWithAds(
        StartupKeys(), 1.0f, [] { Engine::Log::Info("video requested"); }, 0.5f, c.adsTimeout));
    // Nine seconds cover both the loading, at least 0.5 + 4 * 1.0 = 4.5 seconds, and the longest
    // ad wait of 5.
    RunFrames(60 * 9);

    ASSERT_EQ(finished_, 1);
    const std::vector<std::string> expectedOrder = {"Resource Manage Active",
                                                    "video requested",
                                                    "Process Collection ---MainCollection",
                                                    "Add Collection ---MainCollection",
                                                    "Process Collection ---GameCollection",
                                                    "Add Collection ---GameCollection",
                                                    "Process Collection ---FontCollection",
                                                    "Add Collection ---FontCollection",
                                                    "Process Collection ---BackgroundCollection",
                                                    "Add Collection ---BackgroundCollection"};
    // Only the expected lines are picked from the log, in the order they came. Other output does
    // not matter, but a step logged twice would still break the comparison.
    std::vector<std::string> order;
    for (const auto& entry : log_)
        if (std::find(expectedOrder.begin(), expectedOrder.end(), entry.line) != expectedOrder.end())
            order.push_back(entry.line);
    EXPECT_EQ(order, expectedOrder);
    EXPECT_EQ(manager_->gameCollections.size(), 4u);

    // 0.5 s after the video request and 1.0 s before each key.
    EXPECT_NEAR(TimeOf("Process Collection ---MainCollection") - start, 1.5, 2 * Frame);
    const double lastAdded = TimeOf("Add Collection ---BackgroundCollection");
    EXPECT_GE(lastAdded - start, 4.5);

    // Four keys make each worth 25 percent. Values in between may be reported too, as long as they
    // do not go backwards.
    for (int share : {25, 50, 75, 100})
        EXPECT_NE(std::find(percents_.begin(), percents_.end(), share), percents_.end()) << share;
    EXPECT_TRUE(std::is_sorted(percents_.begin(), percents_.end()));
    EXPECT_EQ(percents_.back(), 100);

    // The wait ends at the ad or at the timeout, whichever is first: 5.0, min(1, 5) = 1.0 and 0.2
    // seconds for the three rows.
    const double adEnd = c.adReadyAfter >= 0.0f ? std::min(c.adReadyAfter, c.adsTimeout) : c.adsTimeout;
    // The job ends with the later of the two, loading counting one frame past the last collection.
    // In the rows with 1.0 and 0.2 the loading decides, since it takes over 4.5 seconds.
    const double earliest = std::max(lastAdded - start + Frame, adEnd);
    EXPECT_GE(finishTime_ - start, earliest - 1e-4);
    EXPECT_LE(finishTime_ - start, earliest + 2 * Frame + 1e-4);
    EXPECT_EQ(Logged("Has Ads"), c.adReadyAfter >= 0.0f && c.adReadyAfter < c.adsTimeout);
    EXPECT_TRUE(Logged("TimeOut") || Logged("Has Ads"));
}

INSTANTIATE_TEST_SUITE_P(AdWaits, LoadingJobWithAdsTest,
                         ::testing::Values(AdWaitCase{"NoAdLoadingQuicker", 5.0f, -1.0f},
                                           AdWaitCase{"AdReadyEarlyLoadingLonger", 5.0f, 1.0f},
                                           AdWaitCase{"ShortTimeOut", 0.2f, -1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// One row of the key table: the keys given to the job, whether the first is already cached, and
// which collections must be newly added. A key that is cached or has no file still counts towards
// the progress.
struct KeyListCase {
    const char* name;
    std::vector<std::string> keys;
    bool preload; // MainCollection already cached before the job
    bool expectFinish;
    std::vector<std::string> expectedAdds;
};

class LoadingJobKeysTest : public ResourceManagerTest, public ::testing::WithParamInterface<KeyListCase> {};

TEST_P(LoadingJobKeysTest, ProgressAdvancesPerKeyWhateverTheKeyHolds)
{
    const KeyListCase c = GetParam();
    if (c.preload)
        manager_->gameCollections["MainCollection"] = MakeCollection("Preloaded", {"Dot"});
    // The pauses are zero and the video callback is empty, so the job must also cope without one.
    // Its ad wait is over after 0.1 seconds, well inside the two seconds run below.
    host_->StartRoutine(manager_->LoadingJobWithAds(c.keys, 0.0f, {}, 0.0f, 0.1f));
    RunFrames(120);

    // An empty list never reaches the finish callback, so a caller waiting for it must pass at
    // least one key.
    EXPECT_EQ(finished_, c.expectFinish ? 1 : 0);
    EXPECT_EQ(LinesStartingWith("Add Collection ---"), c.expectedAdds);
    EXPECT_EQ(Logged("Exist Collection ---MainCollection"), c.preload);
    if (c.preload) {
        // The name tells the cached collection from one read from the file, which would show that
        // the job had replaced it.
        EXPECT_EQ(manager_->gameCollections["MainCollection"]->Name(), "Preloaded");
    }
    // With an empty list no progress may have been recorded, and back() on an empty vector is
    // undefined.
    if (c.expectFinish) {
        EXPECT_EQ(percents_.back(), 100);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, LoadingJobKeysTest,
    ::testing::Values(
        KeyListCase{
            "AlreadyCached", {"MainCollection", "GameCollection"}, true, true, {"Add Collection ---GameCollection"}},
        KeyListCase{
            "MissingCollection", {"Nowhere", "GameCollection"}, false, true, {"Add Collection ---GameCollection"}},
        KeyListCase{"EmptyList", {}, false, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResourceManagerTest, LoadingJobWithoutAdsFinishesAsSoonAsTheLastKeyIsIn)
{
    host_->StartRoutine(manager_->LoadingJob({"MainCollection", "GameCollection"}, 0.0f));
    RunFrames(120);
    EXPECT_EQ(finished_, 1);
    // The tolerance is far below one frame, so the finish has to come in the same frame as the
    // last collection, with no wait after it.
    EXPECT_NEAR(finishTime_, TimeOf("Add Collection ---GameCollection"), 1e-9);
}

TEST_F(ResourceManagerTest, ProgressBarFollowsTheJobAndClearAllEventResetsIt)
{
    auto* bar = Engine::GameObject::Create("Bar")->AddComponent<Toolkit::ProgressBar>();
    manager_->progressBar = bar;
    host_->StartRoutine(manager_->LoadingJob({"MainCollection", "GameCollection"}, 0.0f));
    RunFrames(60);
    EXPECT_FLOAT_EQ(bar->Value(), 1.0f);

    // Clearing drops all three callbacks as well as the bar's progress, so they have to be
    // assigned again before another job is to report anything.
    manager_->ClearAllEvent();
    EXPECT_FLOAT_EQ(bar->Value(), 0.0f);
    EXPECT_FALSE(manager_->loadedPercent);
    EXPECT_FALSE(manager_->loadedFinish);
    EXPECT_FALSE(manager_->checkingAds);
}

TEST_F(ResourceManagerTest, ShowingTheOverlayMutesTheSoundEffects)
{
    auto player = Audio::SoundPlayer::Create(true);
    ASSERT_EQ(Audio::SoundPlayer::Instance(), player.get());
    player->SetEffectVolume(0.8f);
    player->SetMusicVolume(0.6f);
    // The overlay has been shown since SetUp, so it is hidden first to make Active a real change.
    manager_->Deactive();
    manager_->Active();
    EXPECT_TRUE(manager_->GetGameObject().ActiveSelf());
    EXPECT_EQ(player->EffectVolume(), 0.0f);
    // Without background music its volume is left alone.
    EXPECT_EQ(player->MusicVolume(), 0.6f);
    EXPECT_TRUE(Logged("Resource Manage Active"));
}

TEST_F(ResourceManagerTest, AdWaitRunsOnlyWhileTheOverlayIsShown)
{
    manager_->totalTimeout = 1.0f;
    manager_->Deactive();
    EXPECT_FALSE(ResourceManager::isShow());
    // 90 frames are 1.5 seconds, longer than the timeout, so a wait that ran while hidden would
    // have ended by now.
    RunFrames(90);
    EXPECT_FALSE(manager_->finishCheckAds);
    manager_->Active();
    EXPECT_TRUE(ResourceManager::isShow());
    RunFrames(90);
    EXPECT_TRUE(manager_->finishCheckAds);
    EXPECT_TRUE(Logged("TimeOut"));
}

TEST_F(ResourceManagerTest, LaterManagerRemovesItselfAndTheFirstKeepsItsCachesAcrossLoads)
{
    manager_->gameCollections["MainCollection"] = MakeCollection("Main", {"Dot"});
    // The reference reads as empty once its object is destroyed, which lets the test look at it
    // after the second manager has removed itself.
    Engine::Ref<Engine::GameObject> second = Engine::GameObject::Create("Second");
    second->AddComponent<ResourceManager>();
    RunFrames(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(ResourceManager::Instance(), manager_);

    Write("scenes/Next.json", R"({"objects": [{"name": "Thing"}]})");
    // The new scene holds no manager, so the instance and the cached collection found afterwards
    // must have come through the load.
    Engine::SceneManager::LoadScene("Next");
    RunFrames(2);
    ASSERT_EQ(Engine::SceneManager::ActiveSceneName(), "Next");
    ASSERT_EQ(ResourceManager::Instance(), manager_);
    EXPECT_EQ(manager_->GetCollection("MainCollection")->Name(), "Main");
}

TEST_F(ResourceManagerTest, RemovedCollectionsQueueTheirTexturesForUnloading)
{
    manager_->gameCollections["MainCollection"] = MakeCollection("Main", {"Dot"});
    // The empty entry checks that unloading passes over a null. With the removed collection it
    // makes two in the queue, while the unknown key adds nothing.
    manager_->needRemove.push_back(nullptr);
    manager_->RemoveCollection(std::vector<std::string>{"MainCollection", "NotThere"});
    EXPECT_EQ(manager_->GetCollection("MainCollection"), nullptr);
    EXPECT_TRUE(Logged("RemoveCollection: MainCollection"));
    EXPECT_FALSE(Logged("RemoveCollection: NotThere"));
    ASSERT_EQ(manager_->needRemove.size(), 2u);

    manager_->UnloadTextures();
    EXPECT_TRUE(manager_->needRemove.empty());
    EXPECT_EQ(LinesStartingWith("needRemove.Count: "), std::vector<std::string>{"needRemove.Count: 2"});
    EXPECT_TRUE(Logged("item null"));
    EXPECT_TRUE(Logged("UnloadAsset item: Main"));
    EXPECT_TRUE(Logged("Finish unload textures"));
}

} // namespace
} // namespace Brenso::Game::Testing
