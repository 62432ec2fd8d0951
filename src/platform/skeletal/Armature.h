// Armature: a live instance of an armature definition. It plays and fades animation states on
// layers and groups, blends them into bone poses and slot visibility, and reports "complete"
// events to its listeners. It knows nothing of the scene; ArmatureComponent shows it.
#pragma once

#include "platform/skeletal/AnimationState.h"
#include "platform/skeletal/ArmatureEvent.h"
#include "platform/skeletal/Bone.h"

#include <functional>
#include <memory>
#include <vector>

namespace Brenso::Skeletal {

// Which states a fade-in fades out.
enum class FadeOutMode { None, SameLayer, SameGroup, SameLayerAndGroup, All };

class Armature {
public:
    using Listener = std::function<void(const std::string& type, const ArmatureEvent& event)>;
    // Play counts: 0 repeats without end, -1 takes the animation's own count.
    static constexpr int OwnPlayTimes = -1;

    Armature(std::shared_ptr<const ArmatureData> data, const ArmatureDefinition& definition);

    const std::string& Name() const { return definition_->name; }
    const ArmatureData& Data() const { return *data_; }
    const ArmatureDefinition& Definition() const { return *definition_; }

    // Replaces every state with `name` on layer 0. Null (nothing changes) for an unknown name.
    std::shared_ptr<AnimationState> Play(const std::string& name, int playTimes = OwnPlayTimes);
    // Adds a state of `name` whose weight rises from 0 to 1 over `fadeInTime`, while the states that
    // `mode` names fade out over the same time. Null for an unknown name.
    std::shared_ptr<AnimationState> FadeIn(const std::string& name, float fadeInTime, int playTimes = OwnPlayTimes,
                                           int layer = 0, const std::string& group = "",
                                           FadeOutMode mode = FadeOutMode::SameLayerAndGroup);
    // The newest live state of that animation, or null.
    std::shared_ptr<AnimationState> GetState(const std::string& name) const;
    const std::string& LastAnimationName() const { return lastName_; }
    std::shared_ptr<AnimationState> LastAnimationState() const { return lastState_; }
    const std::vector<std::shared_ptr<AnimationState>>& States() const { return states_; }
    // Some state still advances.
    bool IsPlaying() const;
    bool HasAnimation(const std::string& name) const { return definition_->FindAnimation(name) != nullptr; }
    // Seconds of one pass of the animation; 0 for an unknown name.
    float AnimationDuration(const std::string& name) const;

    float TimeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale; }

    bool FlipX() const { return flipX_; }
    void SetFlipX(bool flip) { flipX_ = flip; }

    Bone* GetBone(const std::string& name);
    const std::vector<Bone>& Bones() const { return bones_; }
    bool SlotVisible(int slot) const { return slotVisible_.at(size_t(slot)); }

    // Returns a token for RemoveEventListener.
    int AddEventListener(const std::string& type, Listener listener);
    void RemoveEventListener(const std::string& type, int token);
    bool HasEventListener(const std::string& type) const;

    // Advances every state by dt × time scale, recomputes the pose and then reports the states
    // that completed, in the order they were started.
    void AdvanceTime(float dt);

private:
    void UpdatePose();

    std::shared_ptr<const ArmatureData> data_;
    const ArmatureDefinition* definition_;
    std::vector<Bone> bones_;
    std::vector<bool> slotVisible_;
    std::vector<std::shared_ptr<AnimationState>> states_; // in start order
    std::shared_ptr<AnimationState> lastState_;
    std::string lastName_;
    float timeScale_ = 1;
    bool flipX_ = false;
    struct Registration {
        int token;
        std::string type;
        Listener listener;
    };
    std::vector<Registration> listeners_;
    int nextToken_ = 1;
};

} // namespace Brenso::Skeletal
