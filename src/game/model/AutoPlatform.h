// AutoPlatform: a platform that drives itself between two limits (up and down, left and right, or
// turning back and forth), cruising at its speed and slowing down near each limit. A turning one
// may instead be steered by a switch.
#pragma once

#include "game/model/BaseObject.h"

namespace Brenso::Game::Model {

class Button;

class AutoPlatform : public BaseObject {
public:
    // Offsets of the two limits from the start pose (world units, or degrees when turning).
    FixedNumber offsetLimit1, offsetLimit2;
    // The limits in world coordinates (or degrees), from the pose Setting saw.
    FixedNumber limit1, limit2;
    Button* refButton = nullptr;
    FixedNumber minSpeed, dDown, k;
    // 1 towards limit2, -1 towards limit1, flipped at the limits; a steered one keeps it: 1 goes to
    // limit2 while the switch is on, -1 while it is off.
    int Way = 1;
    float currSpeed = 0.0f;
    Direction direction = Direction::Vertical;

    static void Describe(Engine::FieldSet<AutoPlatform>& f);

    float Speed() const { return _speed; }
    // Also derives the slow-down values for the current direction.
    void SetSpeed(float value);

    // Signed speed at x between the limits; turns Way round at a limit.
    FixedNumber CalcSpeed(FixedNumber x, FixedNumber lo, FixedNumber hi);

    void Setting() override;
    void Init() override;
    void UpdateEvent() override;

private:
    // Body rotation in degrees, a quarter turn less: the template stands turned by 90.
    FixedNumber TurnDegrees() const;
    float _speed = 0.0f;
};

} // namespace Brenso::Game::Model
