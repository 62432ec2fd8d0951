/*
 * Turns the travel of a sliding plate into the on state it has as a Button. Setting switches it
 * off and builds the slider, Init gives its body the button collision filter, and UpdateEvent
 * compares the travel with a threshold each tick.
 */
#include "game/model/Pusher.h"

#include "game/model/CollisionCategories.h"
#include "game/model/PieceFilter.h"
#include "game/model/physics/PhysicsPrismaticJointComponent.h"
#include "platform/engine/ComponentRegistry.h"

namespace Brenso::Game::Model {

BRENSO_REGISTER_COMPONENT(Pusher)

void Pusher::Describe(Engine::FieldSet<Pusher>& f)
{
    DescribeBase(f);
    f.Field("joint", &Pusher::joint);
}

void Pusher::Setting()
{
    BaseObject::Setting();
    isOn = false;
    if (PhysicsPrismaticJointComponent* slider = joint.Get())
        slider->InitJoint();
}

void Pusher::Init()
{
    BaseObject::Init();
    PieceFilter::Apply(physicsBody, CollisionCategories::BUTTON, CollisionCategories::SwitchMask);
}

void Pusher::UpdateEvent()
{
    BaseObject::UpdateEvent();
    PhysicsPrismaticJointComponent* slider = joint.Get();
    // Without a built joint the last state stands.
    if (!slider || !slider->joint)
        return;
    // Pressing makes the travel negative: -0.06 is on, while -0.05 exactly and -0.03 are off.
    const bool pressed = slider->joint->JointTranslation() < delta;
    if (pressed != isOn)
        isOn = pressed;
}

} // namespace Brenso::Game::Model
