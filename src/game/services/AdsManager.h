// The game's single gateway to the rewarded-video service: initialises it, keeps one video
// loaded when it can, tells the screens whether one is ready and shows it when the player agrees.
// The service raises its events on its own thread; every handler here, and every screen handler
// subscribed through MainThread(), runs on the main thread in the order raised.
#pragma once

#include <string>
#include <vector>

#include "platform/ads/AdsService.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Brenso::Game::Manager {

class AdsManager : public Engine::Component {
public:
    // Stored-settings keys of the ad network and the stand-in network's behaviour.
    static constexpr const char* AppIdKey = "ADS_APP_ID";
    static constexpr const char* RewardedUnitIdKey = "ADS_REWARDED_UNIT_ID";
    static constexpr const char* TestDevice1Key = "ADS_TEST_DEVICE_1";
    static constexpr const char* TestDevice2Key = "ADS_TEST_DEVICE_2";
    static constexpr const char* FillRateKey = "ADS_FILL_RATE";
    static constexpr const char* LoadDelayMsKey = "ADS_LOAD_DELAY_MS";
    static constexpr const char* FailureMessageKey = "ADS_FAILURE_MESSAGE";
    static constexpr const char* RewardAmountKey = "ADS_REWARD_AMOUNT";
    static constexpr const char* RewardTypeKey = "ADS_REWARD_TYPE";
    static constexpr const char* VideoSecondsKey = "ADS_VIDEO_SECONDS";

    static constexpr const char* DefaultAppId = "brenso-desktop-ads";
    static constexpr const char* DefaultRewardedUnitId = "brenso-rewarded-gold";
    static constexpr const char* DefaultTestDevice1 = "brenso-test-device-a";
    static constexpr const char* DefaultTestDevice2 = "brenso-test-device-b";

    // The live instance, or null.
    static AdsManager* Instance() { return instance_.Get(); }

    // A rewarded video is loaded and not yet shown (main thread only).
    bool isLoadedRewared = false;
    // The service's rewarded-video object; set at start.
    Ads::RewardedVideo* rewardBasedVideo = nullptr;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

    void RequestRewardBasedVideo();
    void UserOptToWatchAd();

    // The service's rewarded-video object (what the screens fetch into rewardBasedVideo).
    static Ads::RewardedVideo& ServiceVideo() { return Ads::AdsService::Instance().GetRewardedVideo(); }
    // Delivery through the engine's main-thread dispatcher, for subscriptions of the screens.
    static Ads::Poster MainThread();
    // A reward amount as gold: the nearest integer, halves to the even one (10.5 -> 10, 11.5 -> 12).
    static int RewardToGold(double amount);

private:
    void HandleLoaded();
    void HandleFailedToLoad(const std::string& message);
    void HandleOpened();
    void HandleStarted();
    void HandleClosed();
    // Initialises the service and subscribes once.
    void StartService();

    static inline Engine::Ref<AdsManager> instance_;
    bool isCopy_ = false;
    bool started_ = false;
    struct Subscriptions {
        Ads::AdEvent<>::Token loaded = 0, opening = 0, started = 0, closed = 0;
        Ads::AdEvent<std::string>::Token failed = 0;
    } subscriptions_;
};

} // namespace Brenso::Game::Manager
