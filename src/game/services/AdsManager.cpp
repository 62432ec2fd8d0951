// Rewarded-video gateway. Handlers log their line first, as the console is how the video states
// are followed on a device.
#include "game/services/AdsManager.h"

#include <cmath>
#include <limits>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Dispatcher.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Settings.h"

namespace Brenso::Game::Manager {

BRENSO_REGISTER_COMPONENT(AdsManager)

namespace {

// Each getter is given the struct's own value as its fallback, so settings that were never stored
// leave the service's defaults in place, apart from the trip of the fill rate and amount through
// float.
Ads::RewardedVideoSettings SettingsFromStore()
{
    using Engine::Settings;
    Ads::RewardedVideoSettings settings;
    settings.fillRate = Settings::GetFloat(AdsManager::FillRateKey, float(settings.fillRate));
    settings.loadDelay =
        std::chrono::milliseconds(Settings::GetInt(AdsManager::LoadDelayMsKey, int(settings.loadDelay.count())));
    settings.failureMessage = Settings::GetString(AdsManager::FailureMessageKey, settings.failureMessage);
    settings.reward.amount = Settings::GetFloat(AdsManager::RewardAmountKey, float(settings.reward.amount));
    settings.reward.type = Settings::GetString(AdsManager::RewardTypeKey, settings.reward.type);
    settings.videoSeconds = Settings::GetInt(AdsManager::VideoSecondsKey, settings.videoSeconds);
    return settings;
}

} // namespace

// Events subscribed with this poster have their handlers queued on the dispatcher instead of run
// on the thread that raised them.
Ads::Poster AdsManager::MainThread()
{
    return [](std::function<void()> work) { Engine::Dispatcher::Post(std::move(work)); };
}

int AdsManager::RewardToGold(double amount)
{
    // For example, 2.5 gives 2 and 3.5 gives 4.
    double rounded = std::nearbyint(amount); // the default rounding mode: halves to even
    // NaN and both infinities give 0. This comes before the range tests, which would turn an
    // infinity into the largest or smallest int.
    if (!std::isfinite(rounded))
        return 0;
    // Converting a double outside int's range is undefined behaviour, so such values are clamped
    // first: 3e9 gives 2147483647.
    if (rounded > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (rounded < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return int(rounded);
}

void AdsManager::Awake()
{
    if (instance_ && instance_.Get() != this) {
        // Marks the duplicate so that its Start, should it still run, does not set up the service
        // a second time. instance_ keeps pointing at the first manager.
        isCopy_ = true;
        Engine::SceneManager::DontDestroyOnLoad(&GetGameObject());
        Engine::Destroy(&GetGameObject());
        return;
    }
    instance_ = Engine::MakeRef(this);
    Engine::SceneManager::DontDestroyOnLoad(&GetGameObject());
}

void AdsManager::Start()
{
    if (!isCopy_)
        StartService();
}

void AdsManager::StartService()
{
    // Reached from Start and from RequestRewardBasedVideo, whichever comes first; the flag keeps
    // the handlers from being subscribed twice.
    if (started_)
        return;
    started_ = true;
    auto& service = Ads::AdsService::Instance();
    // The service is initialised before its video object is fetched, and the settings are applied
    // before any handler is subscribed.
    service.Initialize(Engine::Settings::GetString(AppIdKey, DefaultAppId));
    rewardBasedVideo = &service.GetRewardedVideo();
    rewardBasedVideo->SetSettings(SettingsFromStore());
    auto main = MainThread();
    // The tokens are kept for OnDestroy. The reward event is not among them: screens subscribe to
    // it through RewardHook.
    subscriptions_.loaded = rewardBasedVideo->OnAdLoaded.Subscribe([this] { HandleLoaded(); }, main);
    subscriptions_.failed = rewardBasedVideo->OnAdFailedToLoad.Subscribe(
        [this](const std::string& message) { HandleFailedToLoad(message); }, main);
    subscriptions_.opening = rewardBasedVideo->OnAdOpening.Subscribe([this] { HandleOpened(); }, main);
    subscriptions_.started = rewardBasedVideo->OnAdStarted.Subscribe([this] { HandleStarted(); }, main);
    subscriptions_.closed = rewardBasedVideo->OnAdClosed.Subscribe([this] { HandleClosed(); }, main);
}

void AdsManager::OnDestroy()
{
    // The handlers capture this and must not outlive it. The pointer alone would not show that
    // they were subscribed, as RewardHook can set rewardBasedVideo before the service starts;
    // started_ does.
    if (started_ && rewardBasedVideo) {
        rewardBasedVideo->OnAdLoaded.Unsubscribe(subscriptions_.loaded);
        rewardBasedVideo->OnAdFailedToLoad.Unsubscribe(subscriptions_.failed);
        rewardBasedVideo->OnAdOpening.Unsubscribe(subscriptions_.opening);
        rewardBasedVideo->OnAdStarted.Unsubscribe(subscriptions_.started);
        rewardBasedVideo->OnAdClosed.Unsubscribe(subscriptions_.closed);
    }
    // A duplicate being destroyed leaves the live manager registered.
    if (instance_.Get() == this)
        instance_.Reset();
}

void AdsManager::OnApplicationQuit() { instance_.Reset(); }

void AdsManager::RequestRewardBasedVideo()
{
    Engine::Log::Info("RequestRewardBasedVideo");
    // A loaded video is kept until it has been shown, so asking again does nothing.
    if (isLoadedRewared)
        return;
    Engine::Log::Info("RequestRewardBasedVideo Inside");
    // A request that comes before this component started (the loading job runs early) still
    // needs the service set up and the handlers in place.
    StartService();
    Ads::AdRequest request;
    request.AddTestDevice(Engine::Settings::GetString(TestDevice1Key, DefaultTestDevice1))
        .AddTestDevice(Engine::Settings::GetString(TestDevice2Key, DefaultTestDevice2));
    rewardBasedVideo->LoadAd(request, Engine::Settings::GetString(RewardedUnitIdKey, DefaultRewardedUnitId));
}

void AdsManager::UserOptToWatchAd()
{
    // Shows nothing unless the video object and the flag agree. The flag is set by a handler
    // queued on the dispatcher, so it can lag behind IsLoaded.
    if (rewardBasedVideo && rewardBasedVideo->IsLoaded() && isLoadedRewared)
        rewardBasedVideo->Show();
}

void AdsManager::HandleLoaded()
{
    Engine::Log::Info("HandleRewardBasedVideoLoaded event received");
    isLoadedRewared = true;
}

void AdsManager::HandleFailedToLoad(const std::string& message)
{
    Engine::Log::Info("HandleRewardBasedVideoFailedToLoad event received with message: " + message);
    // No new request is made here, so another attempt has to come from a caller.
    isLoadedRewared = false;
}

void AdsManager::HandleOpened() { Engine::Log::Info("HandleRewardBasedVideoOpened event received"); }

void AdsManager::HandleStarted() { Engine::Log::Info("HandleRewardBasedVideoStarted event received"); }

void AdsManager::HandleClosed()
{
    Engine::Log::Info("HandleRewardBasedVideoClosed event received");
    // Must be cleared before the request, which returns early while the flag is set. This way the
    // next video starts loading as soon as one is closed.
    isLoadedRewared = false;
    RequestRewardBasedVideo();
}

} // namespace Brenso::Game::Manager
