// AnimationState: one animation playing (or faded out, or completed) on an armature, with its
// layer and group, its own play count, its fade weight and its flags.
#pragma once

#include "platform/skeletal/ArmatureData.h"

#include <string>

namespace Brenso::Skeletal {

class AnimationState {
public:
    AnimationState(const AnimationDefinition& animation, int playTimes, int layer, std::string group, float fadeInTime);

    const std::string& Name() const { return animation_->name; }
    const AnimationDefinition& Animation() const { return *animation_; }
    int Layer() const { return layer_; }
    const std::string& Group() const { return group_; }
    int PlayTimes() const { return playTimes_; }
    // Whole passes finished so far.
    int CurrentPlayTimes() const { return currentPlayTimes_; }
    // Seconds into the current pass.
    float CurrentTime() const;
    float Weight() const { return weight_; }

    bool IsPlaying() const { return playing_ && !completed_; }
    bool IsCompleted() const { return completed_; }
    bool IsFadingOut() const { return fadingOut_; }
    // Pauses the state where it is; it keeps its pose.
    void Stop() { playing_ = false; }
    void Play() { playing_ = true; }

    bool ResetToPose() const { return resetToPose_; }
    void SetResetToPose(bool reset) { resetToPose_ = reset; }
    // When >= 0, the state fades out over this many seconds once it completes; < 0 keeps it.
    float AutoFadeOutTime() const { return autoFadeOutTime_; }
    void SetAutoFadeOutTime(float seconds) { autoFadeOutTime_ = seconds; }

    void FadeOut(float seconds);

private:
    friend class Armature;
    // Advances time and fade; returns true when the state completed in this step.
    bool Advance(float dt);
    bool FadedAway() const { return fadingOut_ && weight_ <= 0; }

    const AnimationDefinition* animation_;
    int playTimes_;
    int layer_;
    std::string group_;
    float time_ = 0;
    int currentPlayTimes_ = 0;
    bool playing_ = true;
    bool completed_ = false;
    bool resetToPose_ = false;
    float autoFadeOutTime_ = -1;
    float weight_;
    float fadeInTime_;
    bool fadingOut_ = false;
    float fadeOutTime_ = 0;
    float fadeOutFrom_ = 1;
    float fadeOutElapsed_ = 0;
};

} // namespace Brenso::Skeletal
