// Platform: a sliding platform on a motorised slider anchored to the level ground. While one of
// its switches is on it drives to one end of its travel, while both are off to the other end.
// Coming down onto a character it backs off until the character has stepped out, so nobody is
// pinned under it.
#pragma once

#include "game/model/BaseObject.h"
#include "platform/audio/SoundChannel.h"
#include "platform/engine/Ref.h"

namespace Brenso::Game::Model {

class Button;
class PhysicsPrismaticJointComponent;

class Platform : public BaseObject {
public:
    static constexpr int SPEED = 2;
    static constexpr int FORCE = 100;

    Direction direction = Direction::Left;
    Engine::Ref<PhysicsPrismaticJointComponent> joint;
    Button* refButton1 = nullptr;
    Button* refButton2 = nullptr;
    float lowerLimit = 0.0f, upperLimit = 0.0f;
    Engine::Ref<Engine::GameObject> onState;
    Engine::Ref<Engine::GameObject> offState;
    int speed = SPEED;
    Audio::SoundChannel channel;

    static void Describe(Engine::FieldSet<Platform>& f);

    // Without refButton1 never; with both links either switch turns it on.
    bool isOn() const;

    void Setting() override;
    void Restart() override;
    void Init() override;
    void UpdateEvent() override;

    void PlaySound();
    void StopSound();

    // A character stands right under the platform, touching its underside.
    bool RestsOnCharacter() const;

private:
    bool KnownDirection() const;
    void ShowArt(bool on);
    void Drive(int target);

    // The speed the switches (or the set-up) ask for, and whether the motor backs off instead.
    int drivenSpeed_ = 0;
    bool holding_ = false;
};

} // namespace Brenso::Game::Model
