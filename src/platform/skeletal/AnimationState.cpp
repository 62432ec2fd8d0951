// AnimationState: passes, completion and fades.
#include "platform/skeletal/AnimationState.h"

#include <algorithm>
#include <cmath>

namespace Brenso::Skeletal {

AnimationState::AnimationState(const AnimationDefinition& animation, int playTimes, int layer, std::string group,
                               float fadeInTime)
    : animation_(&animation), playTimes_(playTimes), layer_(layer), group_(std::move(group)),
      weight_(fadeInTime > 0 ? 0.0f : 1.0f), fadeInTime_(fadeInTime)
{}

float AnimationState::CurrentTime() const
{
    float duration = animation_->duration;
    if (completed_ || duration <= 0)
        return completed_ ? duration : 0.0f;
    return time_ - duration * float(currentPlayTimes_);
}

void AnimationState::FadeOut(float seconds)
{
    if (fadingOut_)
        return;
    fadingOut_ = true;
    fadeOutTime_ = std::max(0.0f, seconds);
    fadeOutFrom_ = weight_;
    fadeOutElapsed_ = 0;
    if (fadeOutTime_ == 0)
        weight_ = 0;
}

bool AnimationState::Advance(float dt)
{
    // Fades run on the same clock as the animation, paused or not, so a stopped state can still be
    // faded away.
    if (fadingOut_) {
        fadeOutElapsed_ += dt;
        weight_ = fadeOutTime_ > 0 ? fadeOutFrom_ * std::max(0.0f, 1.0f - fadeOutElapsed_ / fadeOutTime_) : 0.0f;
    } else if (weight_ < 1) {
        weight_ = fadeInTime_ > 0 ? std::min(1.0f, weight_ + dt / fadeInTime_) : 1.0f;
    }
    if (!playing_ || completed_)
        return false;
    time_ += dt;
    float duration = animation_->duration;
    if (duration <= 0) {
        // A pose without length completes on its first step when it has a count.
        if (playTimes_ > 0) {
            currentPlayTimes_ = playTimes_;
            completed_ = true;
        }
    } else {
        currentPlayTimes_ = int(std::floor(time_ / duration));
        if (playTimes_ > 0 && currentPlayTimes_ >= playTimes_) {
            currentPlayTimes_ = playTimes_;
            time_ = duration * float(playTimes_);
            completed_ = true;
        }
    }
    if (completed_ && autoFadeOutTime_ >= 0)
        FadeOut(autoFadeOutTime_);
    return completed_;
}

} // namespace Brenso::Skeletal
