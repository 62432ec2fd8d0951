/*
 * Drives an arm between two hinge limits and kills the characters its head touches. Setting
 * configures and initialises the hinge motor, then the weld that carries the head. In each
 * UpdateEvent, Swing turns the motor round near a limit, then StrikeWithHead tests the head's
 * contacts.
 */
#include "game/model/Hammer.h"

#include "game/model/Player.h"
#include "game/model/physics/PhysicsBodyComponent.h"
#include "game/model/physics/PhysicsRevoluteJointComponent.h"
#include "game/model/physics/PhysicsWeldJointComponent.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"

namespace Brenso::Game::Model {

BRENSO_REGISTER_COMPONENT(Hammer)

void Hammer::Describe(Engine::FieldSet<Hammer>& f)
{
    DescribeBase(f);
    f.Field("initDirection", &Hammer::initDirection)
        .Field("revoluteJoint", &Hammer::revoluteJoint)
        .Field("weldJoint", &Hammer::weldJoint)
        .Field("speed", &Hammer::speed)
        .Field("maxForce", &Hammer::maxForce)
        .Field("angle", &Hammer::angle);
}

void Hammer::Setting()
{
    BaseObject::Setting();
    if (PhysicsRevoluteJointComponent* hinge = revoluteJoint.Get()) {
        // These fields are filled before InitJoint; afterwards Swing changes direction through
        // SetMotorSpeed.
        hinge->MotorSpeed = static_cast<float>(initDirection == Direction::Left ? -speed : speed);
        hinge->MaxMotorTorque = static_cast<float>(maxForce);
        hinge->MotorEnabled = true;
        hinge->UpperLimit = static_cast<float>(angle);
        hinge->LowerLimit = static_cast<float>(-angle);
        hinge->InitJoint();
    }
    if (PhysicsWeldJointComponent* weld = weldJoint.Get())
        weld->InitJoint();
}

void Hammer::UpdateEvent()
{
    BaseObject::UpdateEvent();
    Swing();
    StrikeWithHead();
}

void Hammer::Swing()
{
    PhysicsRevoluteJointComponent* hinge = revoluteJoint.Get();
    // A hinge whose bodies were missing at set-up has no engine joint to drive.
    if (!hinge || !hinge->joint)
        return;
    const Physics::RevoluteJoint& engineHinge = *hinge->joint;
    // With limits of 45 degrees, about 0.785 rad, the motor turns back once the angle passes about
    // 0.585. Between the margins neither test holds, so the motor keeps its last direction.
    if (engineHinge.UpperLimit() - engineHinge.JointAngle() < delta)
        hinge->SetMotorSpeed(static_cast<float>(-speed));
    // Tested second, so +speed wins where the two margins overlap, which happens when the limits
    // lie less than 2 * delta apart.
    if (engineHinge.JointAngle() - engineHinge.LowerLimit() < delta)
        hinge->SetMotorSpeed(static_cast<float>(speed));
}

void Hammer::StrikeWithHead()
{
    PhysicsWeldJointComponent* weld = weldJoint.Get();
    // Without a weld the head is null and so is its body: the hammer still swings but strikes
    // nobody.
    Engine::GameObject* head = weld ? weld->ComponentB.Get() : nullptr;
    PhysicsBodyComponent* headBody = headBody_.Of(head);
    if (!headBody)
        return;
    headBody->UpdatePosition();
    // A dead character is not killed twice.
    for (Player* player : CharactersTouching(headBody->body))
        player->Kill();
}

} // namespace Brenso::Game::Model
