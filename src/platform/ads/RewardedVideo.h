// The rewarded-video object of the stand-in ad network. Load requests are answered after the
// configured delay with loaded or failed-to-load; showing a loaded video raises opening and
// started, runs the countdown panel to its end, then raises rewarded and closed. Every event is
// raised on the service's callback thread.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <random>
#include <string>

#include "platform/ads/AdEvent.h"
#include "platform/ads/AdRequest.h"
#include "platform/ads/CallbackThread.h"
#include "platform/ads/Reward.h"
#include "platform/ads/RewardedVideoSettings.h"
#include "platform/ads/VideoPanel.h"

namespace Brenso::Ads {

class RewardedVideo {
public:
    enum class State { Idle, Loading, Loaded, Showing };

    AdEvent<> OnAdLoaded;
    AdEvent<std::string> OnAdFailedToLoad; // the network's message
    AdEvent<> OnAdOpening;
    AdEvent<> OnAdStarted;
    AdEvent<> OnAdClosed;
    AdEvent<Reward> OnAdRewarded;

    RewardedVideo();
    ~RewardedVideo();

    // Set by the service when it is initialised; requests before that fail.
    void SetInitialized(bool initialized) { initialized_ = initialized; }
    void SetSettings(RewardedVideoSettings settings);
    RewardedVideoSettings Settings() const;
    void SetPanel(std::shared_ptr<VideoPanel> panel);

    // Ignored while a load is under way or a video is loaded or showing.
    void LoadAd(const AdRequest& request, const std::string& adUnitId);
    bool IsLoaded() const { return state_ == State::Loaded; }
    State GetState() const { return state_; }
    // Shows a loaded video; does nothing otherwise.
    void Show();
    // Test devices of the last request (what a request carried).
    AdRequest LastRequest() const;
    // Forgets any loaded video and drops the answers still on their way (a restart in tests).
    void Reset();

private:
    void Countdown(int secondsLeft);
    void Finish();

    mutable std::mutex mutex_;
    RewardedVideoSettings settings_;
    std::shared_ptr<VideoPanel> panel_;
    std::mt19937_64 fillDraw_;
    AdRequest lastRequest_;
    std::atomic<bool> initialized_{false};
    std::atomic<State> state_{State::Idle};
    std::atomic<std::uint64_t> generation_{0}; // jobs of an older generation are dropped
    CallbackThread thread_;                    // last: stops before the rest goes away
};

} // namespace Brenso::Ads
