// PlayerAnimation: what a character's armature shows: running, standing, jumping with its facing
// and its head turned along the slope, entering the door and dying. Art only, in floats; the
// animations advance on the frame clock.
#pragma once

#include "platform/engine/Vector2.h"
#include "platform/skeletal/ArmatureComponent.h"

namespace Brenso::Game::Model {

class PlayerAnimation {
public:
    static constexpr const char* RUN = "Chay";
    static constexpr const char* JUMP = "Nhay";
    static constexpr const char* STAND = "DungYen";
    static constexpr const char* ENTER_DOOR = "VaoCua";
    static constexpr const char* DIE = "Chet";
    static constexpr const char* HEAD = "dau";

    // This tick's animation from the ground test and the keys (already masked by control); the
    // normal is the ground normal the grounded test used; `head` names the bone that follows the slope.
    static void Step(Skeletal::ArmatureComponent& view, bool grounded, bool right, bool left, Engine::Vector2 normal,
                     const char* head = HEAD);
    static void Die(Skeletal::ArmatureComponent& view);
    static void EnterDoor(Skeletal::ArmatureComponent& view);
    // The death animation has played to its end.
    static bool DeathCompleted(const Skeletal::ArmatureComponent& view);
    // The head's offset rotation in radians while running: it follows the slope, 0 on flat ground.
    static float HeadRotation(Engine::Vector2 normal, bool right);
};

} // namespace Brenso::Game::Model
