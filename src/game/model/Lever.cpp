/*
 * Turns the position of a hinged handle into an on/off state. Setting starts the lever off with
 * the motor pushing to the resting side; each tick UpdateEvent picks the motor direction from the
 * hinge angle and then derives isOn from that direction. The motor speed is thus the lever's
 * memory between ticks, and setIsOn keeps the art in step with the flag.
 */
#include "game/model/Lever.h"

#include "game/model/CollisionCategories.h"
#include "game/model/PieceFilter.h"
#include "game/model/physics/PhysicsRevoluteJointComponent.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"

namespace Brenso::Game::Model {

BRENSO_REGISTER_COMPONENT(Lever)

void Lever::Describe(Engine::FieldSet<Lever>& f)
{
    DescribeBase(f);
    f.Field("initDirection", &Lever::initDirection)
        .Field("joint", &Lever::joint)
        .Field("OnRef", &Lever::OnRef)
        .Field("OffRef", &Lever::OffRef);
}

void Lever::setIsOn(bool value)
{
    // The art is swapped just when both objects are set, so that one is shown at a time; the flag
    // changes either way.
    if (OnRef && OffRef) {
        OnRef->SetActive(value);
        OffRef->SetActive(!value);
    }
    isOn = value;
}

void Lever::Setting()
{
    BaseObject::Setting();
    setIsOn(false);
    PhysicsRevoluteJointComponent* hinge = joint.Get();
    if (!hinge)
        return;
    // The motor pushes the handle to its resting side.
    if (initDirection == Direction::Left)
        hinge->MotorSpeed = MOTOR_SPEED;
    else if (initDirection == Direction::Right)
        hinge->MotorSpeed = -MOTOR_SPEED;
    hinge->MotorEnabled = true;
    hinge->InitJoint();
}

void Lever::Restart()
{
    BaseObject::Restart();
    // Running the set-up again switches the lever off and gives the hinge its resting motor speed.
    Setting();
}

void Lever::Init()
{
    BaseObject::Init();
    PieceFilter::Apply(physicsBody, CollisionCategories::BUTTON, CollisionCategories::SwitchMask);
}

void Lever::UpdateEvent()
{
    BaseObject::UpdateEvent();
    PhysicsRevoluteJointComponent* hinge = joint.Get();
    if (!hinge || !hinge->joint)
        return;
    // Past the dead band the motor takes the side the handle is on; inside it keeps its speed.
    const FixedNumber angle = hinge->joint->JointAngle();
    // With delta 0.05, an angle of 0.1 selects +3 and -0.1 selects -3, while 0.02 changes nothing,
    // so a handle near the middle does not flicker.
    if (angle > delta)
        hinge->SetMotorSpeed(MOTOR_SPEED);
    if (angle < -delta)
        hinge->SetMotorSpeed(-MOTOR_SPEED);

    const FixedNumber speed = hinge->joint->MotorSpeed();
    const FixedNumber up = FixedNumber::FromFloat(MOTOR_SPEED);
    // A Left lever rests at +3 and is on at -3; a Right lever is the reverse. The comparison is
    // exact, so the motor must be driven with MOTOR_SPEED itself and no other value.
    const bool on =
        (speed == -up && initDirection == Direction::Left) || (speed == up && initDirection == Direction::Right);
    if (on && !isOn)
        setIsOn(true);
    else if (!on && isOn)
        setIsOn(false);
}

void Lever::OnDestroy()
{
    // The handle sits under the lever's base; the two leave together.
    if (Engine::Transform* parent = GetTransform().Parent())
        Engine::Destroy(&parent->GetGameObject());
}

} // namespace Brenso::Game::Model
