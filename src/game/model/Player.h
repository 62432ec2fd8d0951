// Player: the two characters (isEmberkid: fire; else water). The owning device records its keys
// each tick; every device then moves the character from its owner's keys with forces on its
// fixed-point body, and shows it through its armature. A death is recorded for the revive queue at
// once and the character leaves the simulation a fixed number of ticks later, the same tick on
// both devices; the death animation's end only hides the art.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "game/model/BaseObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector2.h"
#include "platform/physics/PhysicsVector2.h"
#include "platform/skeletal/ArmatureComponent.h"

namespace Brenso::Game::Model {

class Player : public BaseObject {
public:
    static constexpr uint8_t INPUT_KEY_LEFT = 0;
    static constexpr uint8_t INPUT_KEY_RIGHT = 1;
    static constexpr uint8_t INPUT_KEY_JUMP = 2;

    // What this device's player presses: the direction pad's "Horizontal" axis and "jumpButton" of
    // the touch controls unless a source is set (scripted input).
    struct Controls {
        float horizontal = 0.0f;
        bool jump = false;
    };
    using ControlSource = std::function<Controls()>;
    static void SetControlSource(ControlSource source);

    std::string playerArmatureData;
    Engine::Ref<Skeletal::ArmatureComponent> armatureView;
    // Where the armature is built: the template's art holder (the art's feet sit at the holder,
    // the body's centre above them); the character's own object when unset.
    Engine::Ref<Engine::GameObject> artRef;
    Engine::Ref<Engine::GameObject> indicatorMc;
    bool alive = true;
    bool left = false, right = false, up = false;
    bool control = true;
    bool allowjump = false;
    bool isEmberkid = true;
    bool ignoreUpdate = true;
    bool isTouchRock = false;
    bool prohibjump = false;
    Engine::Vector2 LinearVelocity;
    Engine::Vector2 Normal;
    bool finish = false;
    // The character leaves the simulation this many ticks after its death: the death animation's
    // length at the slowest time scale it can play at (1 s at 0.75).
    int deathTicks = 45;

    Player() { character_ = this; }
    static void Describe(Engine::FieldSet<Player>& f);

    void Init() override;
    void StartEvent() override;
    void UpdateEvent() override;
    void OnLockstepInput() override;
    void OnDisable() override;

    void Kill();
    void Finish(Physics::PhysicsVector2 doorPosition);
    void KillToRestart();

    // The armature view's "complete" events.
    void OnAnimationEvent(const std::string& type, const Skeletal::ArmatureEvent& event);

private:
    void ShowIndicator(bool show);
    void BuildArmatureView();
    int completeToken_ = -1;
};

} // namespace Brenso::Game::Model
