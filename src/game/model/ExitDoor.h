// ExitDoor: what the two doors share. A door is open in a tick exactly when its own character
// touches it and every diamond of its colour is collected; otherwise touching it shows the error
// marker. Its armature plays "normal", then "add-gem" once its colour is complete and loops
// "after-add-gem". FireDoor and WaterDoor only name their character, counters and armature.
#pragma once

#include "game/model/BaseObject.h"
#include "platform/audio/SoundChannel.h"
#include "platform/engine/Ref.h"
#include "platform/skeletal/ArmatureComponent.h"

namespace Brenso::Game::Model {

class ExitDoor : public BaseObject {
public:
    bool isOpen = false;
    Engine::Ref<Engine::GameObject> errorRef;
    Audio::SoundChannel channel;
    std::string doorArmatureData;
    Engine::Ref<Skeletal::ArmatureComponent> armatureView;
    // Where the armature is built (the template's art holder); the door's own object when unset.
    Engine::Ref<Engine::GameObject> artRef;

    template <class Self> static void DescribeDoor(Engine::FieldSet<Self>& f)
    {
        DescribeBase(f);
        f.Field("errorRef", &ExitDoor::errorRef)
            .Field("doorArmatureData", &ExitDoor::doorArmatureData)
            .Field("artRef", &ExitDoor::artRef);
    }

    void Init() override;
    void UpdateEvent() override;
    void OnDisable() override;
    // All diamonds of the door's colour are in.
    void CollectEnough();
    // The held door sound, from 0.6 of the clip; no part of the level starts it.
    void PlaySound();
    void StopSound();
    // The armature view's "complete" events.
    void OnAnimationEvent(const std::string& type, const Skeletal::ArmatureEvent& event);

protected:
    virtual const char* ArmatureName() const = 0;
    virtual bool IsOwnCharacter(bool isEmberkid) const = 0;
    virtual bool AllCollected() const = 0;

private:
    void ShowError(bool show);
    int completeToken_ = -1;
};

class FireDoor : public ExitDoor {
public:
    static void Describe(Engine::FieldSet<FireDoor>& f) { DescribeDoor(f); }

protected:
    const char* ArmatureName() const override { return "FireGate"; }
    bool IsOwnCharacter(bool isEmberkid) const override { return isEmberkid; }
    bool AllCollected() const override;
};

class WaterDoor : public ExitDoor {
public:
    static void Describe(Engine::FieldSet<WaterDoor>& f) { DescribeDoor(f); }

protected:
    const char* ArmatureName() const override { return "WaterGate"; }
    bool IsOwnCharacter(bool isEmberkid) const override { return !isEmberkid; }
    bool AllCollected() const override;
};

} // namespace Brenso::Game::Model
