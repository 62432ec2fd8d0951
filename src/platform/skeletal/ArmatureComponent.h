// ArmatureComponent: an Armature shown on a scene object. Every bone is a child scene object in the
// bone hierarchy and every slot a child of its bone carrying the slot's sprite; the pose of each
// step is written into their transforms and slot visibility into their active flags. The
// skeletal clock advances it once a frame while it is enabled on an active object.
#pragma once

#include "platform/engine/Component.h"
#include "platform/skeletal/Armature.h"

#include <memory>
#include <string>
#include <vector>

namespace Brenso::Skeletal {

class ArmatureComponent : public Engine::Component {
public:
    explicit ArmatureComponent(std::unique_ptr<Armature> armature);

    Armature& GetArmature() { return *armature_; }
    const Armature& GetArmature() const { return *armature_; }

    // Shortcuts to the armature's animation control.
    std::shared_ptr<AnimationState> Play(const std::string& name, int playTimes = Armature::OwnPlayTimes)
    {
        return armature_->Play(name, playTimes);
    }
    std::shared_ptr<AnimationState> FadeIn(const std::string& name, float fadeInTime,
                                           int playTimes = Armature::OwnPlayTimes, int layer = 0,
                                           const std::string& group = "",
                                           FadeOutMode mode = FadeOutMode::SameLayerAndGroup)
    {
        return armature_->FadeIn(name, fadeInTime, playTimes, layer, group, mode);
    }
    int AddEventListener(const std::string& type, Armature::Listener listener)
    {
        return armature_->AddEventListener(type, std::move(listener));
    }
    void RemoveEventListener(const std::string& type, int token) { armature_->RemoveEventListener(type, token); }

    bool FlipX() const { return armature_->FlipX(); }
    void SetFlipX(bool flip);

    const std::string& SortingLayer() const { return sortingLayer_; }
    void SetSortingLayer(const std::string& layer);
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order);

    // Advances the armature (the clock calls this) and shows the new pose.
    void AdvanceTime(float dt);
    // Writes the armature's current pose into the bone and slot objects.
    void ApplyPose();

    Engine::GameObject* BoneObject(const std::string& bone) const;
    Engine::GameObject* SlotObject(const std::string& slot) const;

    void Awake() override;
    void OnDestroy() override;

private:
    void Build();
    void ApplySorting();

    std::unique_ptr<Armature> armature_;
    Engine::Ref<Engine::GameObject> root_;
    std::vector<Engine::Ref<Engine::GameObject>> boneObjects_;
    std::vector<Engine::Ref<Engine::GameObject>> slotObjects_;
    std::string sortingLayer_ = "Default";
    int sortingOrder_ = 0;
};

} // namespace Brenso::Skeletal
