// Stand-in rewarded-video network.
#include "platform/ads/RewardedVideo.h"

namespace Brenso::Ads {

// The seed comes from settings_, which is declared before fillDraw_ and so is already initialised.
RewardedVideo::RewardedVideo() : fillDraw_(settings_.fillSeed) {}

RewardedVideo::~RewardedVideo() = default;

void RewardedVideo::SetSettings(RewardedVideoSettings settings)
{
    std::lock_guard lock(mutex_);
    // Reseeding only on a changed seed lets other settings change mid-run without restarting the
    // sequence of draws.
    if (settings.fillSeed != settings_.fillSeed)
        fillDraw_.seed(settings.fillSeed);
    settings_ = std::move(settings);
}

RewardedVideoSettings RewardedVideo::Settings() const
{
    std::lock_guard lock(mutex_);
    return settings_;
}

void RewardedVideo::SetPanel(std::shared_ptr<VideoPanel> panel)
{
    std::lock_guard lock(mutex_);
    panel_ = std::move(panel);
}

AdRequest RewardedVideo::LastRequest() const
{
    std::lock_guard lock(mutex_);
    return lastRequest_;
}

void RewardedVideo::Reset()
{
    // Queued jobs hold the number they were posted with, so after this step they return without
    // touching the state or raising anything.
    ++generation_;
    state_ = State::Idle;
}

void RewardedVideo::LoadAd(const AdRequest& request, const std::string& adUnitId)
{
    State expected = State::Idle;
    // The atomic exchange lets one of several simultaneous callers move from Idle to Loading; the
    // others leave with no event.
    if (!state_.compare_exchange_strong(expected, State::Loading))
        return;
    std::string failure;
    std::chrono::milliseconds delay;
    {
        std::lock_guard lock(mutex_);
        lastRequest_ = request;
        delay = settings_.loadDelay;
        // The first matching cause wins, and the random draw comes last, so requests that fail for
        // another reason do not use one up. The draw lies in [0, 1): with a fill rate of 0.25, a
        // draw of 0.1 fills and 0.25 gives "No fill".
        if (!initialized_)
            failure = "Internal error: the ads service is not initialised";
        else if (adUnitId.empty())
            failure = "Invalid request: no ad unit id";
        else if (!settings_.failureMessage.empty())
            failure = settings_.failureMessage;
        else if (std::uniform_real_distribution<double>(0.0, 1.0)(fillDraw_) >= settings_.fillRate)
            failure = "No fill";
    }
    // The outcome is fixed now and reported after the delay, so settings changed in between affect
    // the next request, not this one.
    thread_.Post(
        [this, failure, generation = generation_.load()] {
            if (generation != generation_)
                return;
            if (failure.empty()) {
                // Set before the event, so a handler running directly on this thread can call Show
                // at once.
                state_ = State::Loaded;
                OnAdLoaded.Raise();
            } else {
                // Back to Idle before the event, so a handler can ask for another video from
                // inside it.
                state_ = State::Idle;
                OnAdFailedToLoad.Raise(failure);
            }
        },
        delay);
}

void RewardedVideo::Show()
{
    State expected = State::Loaded;
    if (!state_.compare_exchange_strong(expected, State::Showing))
        return;
    thread_.Post([this, generation = generation_.load()] {
        if (generation != generation_)
            return;
        OnAdOpening.Raise();
        OnAdStarted.Raise();
        int seconds = Settings().videoSeconds;
        std::shared_ptr<VideoPanel> panel;
        {
            // The pointer is copied under the lock and used outside it: the panel stays alive
            // through the call, and its code may call back into this object without deadlock.
            std::lock_guard lock(mutex_);
            panel = panel_;
        }
        if (panel)
            panel->Open(seconds);
        Countdown(seconds);
    });
}

void RewardedVideo::Countdown(int secondsLeft)
{
    if (secondsLeft <= 0) {
        Finish();
        return;
    }
    // Each second posts the next. From 5, the panel is told 4, 3, 2, 1 and 0 one second apart, and
    // the job that reports 0 goes straight on to Finish.
    thread_.Post(
        [this, secondsLeft, generation = generation_.load()] {
            if (generation != generation_)
                return;
            std::shared_ptr<VideoPanel> panel;
            {
                std::lock_guard lock(mutex_);
                panel = panel_;
            }
            if (panel)
                panel->Countdown(secondsLeft - 1);
            Countdown(secondsLeft - 1);
        },
        std::chrono::seconds(1));
}

void RewardedVideo::Finish()
{
    std::shared_ptr<VideoPanel> panel;
    Reward reward;
    {
        std::lock_guard lock(mutex_);
        panel = panel_;
        reward = settings_.reward;
    }
    if (panel)
        panel->Close();
    // Idle before the final events, so a reward or close handler can already load the next video.
    state_ = State::Idle;
    OnAdRewarded.Raise(reward);
    OnAdClosed.Raise();
}

} // namespace Brenso::Ads
