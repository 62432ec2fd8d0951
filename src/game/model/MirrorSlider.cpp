/*
 * Turns a mirror by the travel of a sliding handle. Setting limits the slider, builds its joint
 * and finds the mirror's hinge and body; UpdateEvent then sets the mirror's angle from the joint's
 * translation, measured against the angle kept in radB. Without a handle body, slider joint, hinge
 * or mirror body it leaves the mirror alone.
 */
#include "game/model/MirrorSlider.h"

#include "game/model/NodeObject.h"
#include "game/model/physics/PhysicsBodyComponent.h"
#include "game/model/physics/PhysicsPrismaticJointComponent.h"
#include "game/model/physics/PhysicsRevoluteJointComponent.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"

namespace Brenso::Game::Model {

BRENSO_REGISTER_COMPONENT(MirrorSlider)

void MirrorSlider::Describe(Engine::FieldSet<MirrorSlider>& f)
{
    DescribeBase(f);
    f.Field("length", &MirrorSlider::length)
        .Field("shift", &MirrorSlider::shift)
        .Field("sliderJoint", &MirrorSlider::sliderJoint);
}

void MirrorSlider::Setting()
{
    BaseObject::Setting();
    if (PhysicsPrismaticJointComponent* slider = sliderJoint.Get()) {
        slider->enableLimit = true;
        // Half the travel lies on each side of zero: a length of 4 gives limits of -2 and 2.
        slider->lowerLimit = -0.5f * length;
        slider->upperLimit = 0.5f * length;
        slider->InitJoint();
    }
    if (!buttonRef)
        return; // no mirror to turn: the handle only slides
    Engine::GameObject& mirror = buttonRef->GetGameObject();
    if (!mirrorJoint)
        mirrorJoint = mirror.GetComponent<PhysicsRevoluteJointComponent>();
    // radB is taken only while bodyB is unset. Restart runs Setting again, and reading the angle
    // then would make an already turned mirror the new reference.
    if (!bodyB) {
        bodyB = mirror.GetComponent<PhysicsBodyComponent>();
        if (PhysicsBodyComponent* found = bodyB.Get())
            if (Physics::Body* body = found->PhysicsBody())
                radB = body->Angle();
    }
}

void MirrorSlider::Restart()
{
    Setting();
    BaseObject::Restart();
}

void MirrorSlider::UpdateEvent()
{
    BaseObject::UpdateEvent();
    PhysicsPrismaticJointComponent* slider = sliderJoint.Get();
    PhysicsRevoluteJointComponent* hinge = mirrorJoint.Get();
    if (!physicsBody || !slider || !slider->joint || !hinge)
        return;
    const FixedNumber L = FixedNumber::FromFloat(length);
    // No travel: the mirror keeps its angle (the ratio below would divide by zero).
    if (L == FixedNumber::Zero)
        return;
    const FixedNumber T = slider->joint->JointTranslation();
    const FixedNumber s = FixedNumber::FromFloat(shift);
    const FixedNumber h = -FixedNumber::Pi * FixedNumber::FromFloat(0.5f);
    const FixedNumber hingeAngle = hinge->joint ? FixedNumber::Round(hinge->joint->JointAngle()) : FixedNumber::Zero;
    PhysicsBodyComponent* mirror = bodyB.Get();
    if ((FixedNumber::Abs(T) / L) * h + s == hingeAngle || !mirror || !mirror->body)
        return;
    // T / L runs from -0.5 to 0.5, so the turn runs from +45 to -45 degrees. With length 4 and T =
    // 1 it is 0.25 * -90 = -22.5 degrees, plus shift and radB.
    mirror->body->SetTransform(mirror->body->Position(), (T / L) * h + s + radB);
}

} // namespace Brenso::Game::Model
