// Hammer: an arm on a motorised hinge that swings back and forth between its limits, reversing a
// little before each; a character its head touches dies.
#pragma once

#include "game/model/BaseObject.h"
#include "game/model/FoundComponent.h"
#include "platform/engine/Ref.h"

namespace Brenso::Game::Model {

class PhysicsRevoluteJointComponent;
class PhysicsWeldJointComponent;

class Hammer : public BaseObject {
public:
    // Angle margin before each limit at which the motor reverses, radians.
    FixedNumber delta = FixedNumber::FromFloat(0.2f);
    // Left starts swinging with -speed, Right with +speed.
    Direction initDirection = Direction::Left;
    Engine::Ref<PhysicsRevoluteJointComponent> revoluteJoint;
    // Holds the head (its ComponentB) on the arm.
    Engine::Ref<PhysicsWeldJointComponent> weldJoint;
    int speed = 0;    // radians per second
    int maxForce = 0; // motor torque
    int angle = 0;    // swing limit either side, degrees

    static void Describe(Engine::FieldSet<Hammer>& f);

    void Setting() override;
    void UpdateEvent() override;

private:
    void Swing();
    void StrikeWithHead();

    FoundComponent<PhysicsBodyComponent> headBody_;
};

} // namespace Brenso::Game::Model
