// WindMaker: a fan that blows the characters inside a rectangle in front of it, optionally
// switched on and off by a switch. It plays "Open" while blowing and "Close" while still, shows the
// wind art while blowing and loops the wind sound. The push runs on the lockstep tick.
#pragma once

#include <string>
#include <vector>

#include "game/model/BaseObject.h"
#include "platform/audio/SoundChannel.h"
#include "platform/engine/Ref.h"
#include "platform/physics/AABB.h"
#include "platform/physics/PhysicsVector2.h"

namespace Brenso::Skeletal {
class ArmatureComponent;
}

namespace Brenso::Game::Model {

class Button;

class WindMaker : public BaseObject {
public:
    static const FixedNumber HEIGHT_OF_WIND;
    static const FixedNumber SCALE_OF_WIND;
    static constexpr int FORCE_LEN = 16;
    static constexpr int FORCE_SCALE = 12;
    // The push is 1/d beyond this cap, which also holds on the fan's own edge (d = 0).
    static constexpr float MAX_PUSH = 0.4f;
    // Share of a pushed body's velocity kept each tick.
    static constexpr float VELOCITY_KEPT = 0.85f;

    // Corners of the wind rectangle relative to the fan, and the rectangle in the world.
    Physics::PhysicsVector2 LocalLower, LocalUpper;
    Physics::AABB aabb;
    // Ticks spent blowing.
    int timeCount = 0;
    Engine::Ref<Engine::GameObject> windRef;
    Button* buttonRef = nullptr;
    Direction direction = Direction::Left;
    float size = 0.0f;
    Audio::SoundChannel channel;
    // The switch state at which the fan blows.
    bool initState = false;
    std::string fanArmatureData;
    Skeletal::ArmatureComponent* fanArmature = nullptr;
    std::string windArmatureData;
    Skeletal::ArmatureComponent* windArmature = nullptr;

    static void Describe(Engine::FieldSet<WindMaker>& f);

    // Follows the switch (when there is one) and drives the art and the sound.
    bool IsOn();
    void SetIsOn(bool value);

    void PlaySound();
    void StopSound();

    void Setting() override;
    void Restart() override;
    void StartEvent() override;
    void UpdateEvent() override;

    // The push before scaling for a body at `distance` from the fan's edge along the wind.
    static FixedNumber Push(FixedNumber distance);

private:
    bool SetRectangle();
    // Distance of a point from the fan's edge of the rectangle, along the wind.
    FixedNumber DistanceFromFan(Physics::PhysicsVector2 point) const;
    void PlayFan(const std::string& animation);
    void Blow(Physics::Body& body);

    bool _isOn = false;
    // Bodies found in the rectangle this tick, in the order found, each once.
    std::vector<Physics::Body*> _uniqueBodies;
};

} // namespace Brenso::Game::Model
