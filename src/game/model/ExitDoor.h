// ExitDoor: what the two doors share. A door is open in a tick exactly when its own character
// touches it and every diamond of its colour is collected; otherwise touching it shows the error
// marker. FireDoor and WaterDoor only name their character and counters.
#pragma once

#include "game/model/BaseObject.h"
#include "platform/engine/Ref.h"

namespace Brenso::Game::Model {

class ExitDoor : public BaseObject {
public:
    bool isOpen = false;
    Engine::Ref<Engine::GameObject> errorRef;
    std::string doorArmatureData;

    template <class Self> static void DescribeDoor(Engine::FieldSet<Self>& f)
    {
        DescribeBase(f);
        f.Field("errorRef", &ExitDoor::errorRef).Field("doorArmatureData", &ExitDoor::doorArmatureData);
    }

    void Init() override;
    void UpdateEvent() override;
    // All diamonds of the door's colour are in: the door's all-collected art plays.
    void CollectEnough() { allCollectedShown = true; }
    bool allCollectedShown = false;

protected:
    virtual bool IsOwnCharacter(bool isEmberkid) const = 0;
    virtual bool AllCollected() const = 0;

private:
    void ShowError(bool show);
};

class FireDoor : public ExitDoor {
public:
    static void Describe(Engine::FieldSet<FireDoor>& f) { DescribeDoor(f); }

protected:
    bool IsOwnCharacter(bool isEmberkid) const override { return isEmberkid; }
    bool AllCollected() const override;
};

class WaterDoor : public ExitDoor {
public:
    static void Describe(Engine::FieldSet<WaterDoor>& f) { DescribeDoor(f); }

protected:
    bool IsOwnCharacter(bool isEmberkid) const override { return !isEmberkid; }
    bool AllCollected() const override;
};

} // namespace Brenso::Game::Model
