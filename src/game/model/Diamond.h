// Diamond: counts once, when its own character touches it (red: fire, blue: water), then hides its
// sprite and no longer reacts; its body stays.
#pragma once

#include "game/model/BaseObject.h"
#include "platform/engine/Ref.h"

namespace Brenso::Game::Model {

class Diamond : public BaseObject {
public:
    bool isCollected = false;
    Engine::Ref<Engine::GameObject> spriteRef;

    template <class Self> static void DescribeDiamond(Engine::FieldSet<Self>& f)
    {
        DescribeBase(f);
        f.Field("spriteRef", &Diamond::spriteRef);
    }

    void Init() override;
    void UpdateEvent() override;

protected:
    virtual bool IsOwnCharacter(bool isEmberkid) const = 0;
    virtual void Report() = 0;
};

class RedDiamond : public Diamond {
public:
    static void Describe(Engine::FieldSet<RedDiamond>& f) { DescribeDiamond(f); }

protected:
    bool IsOwnCharacter(bool isEmberkid) const override { return isEmberkid; }
    void Report() override;
};

class BlueDiamond : public Diamond {
public:
    static void Describe(Engine::FieldSet<BlueDiamond>& f) { DescribeDiamond(f); }

protected:
    bool IsOwnCharacter(bool isEmberkid) const override { return !isEmberkid; }
    void Report() override;
};

} // namespace Brenso::Game::Model
