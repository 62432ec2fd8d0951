#include "game/model/Platform.h"

#include "game/model/CollisionCategories.h"
#include "game/model/NodeObject.h"
#include "game/model/PieceFilter.h"
#include "game/model/PieceSound.h"
#include "game/model/Player.h"
#include "game/model/SwitchPair.h"
#include "game/model/physics/PhysicsBodyComponent.h"
#include "game/model/physics/PhysicsPrismaticJointComponent.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Body.h"
#include "platform/physics/Contact.h"

namespace Brenso::Game::Model {

BRENSO_REGISTER_COMPONENT(Platform)

void Platform::Describe(Engine::FieldSet<Platform>& f)
{
    DescribeBase(f);
    f.Field("direction", &Platform::direction)
        .Field("joint", &Platform::joint)
        .Field("lowerLimit", &Platform::lowerLimit)
        .Field("upperLimit", &Platform::upperLimit)
        .Field("onState", &Platform::onState)
        .Field("offState", &Platform::offState)
        .Field("speed", &Platform::speed);
}

bool Platform::isOn() const { return SwitchPair::IsOn(refButton1, refButton2); }

bool Platform::KnownDirection() const
{
    return direction == Direction::Left || direction == Direction::Right || direction == Direction::Top ||
           direction == Direction::Bottom;
}

void Platform::ShowArt(bool on) { SwitchPair::ShowArt(onState, offState, on); }

void Platform::Setting()
{
    BaseObject::Setting();
    PhysicsPrismaticJointComponent* slider = joint.Get();
    if (slider && KnownDirection()) {
        const bool horizontal = direction == Direction::Left || direction == Direction::Right;
        slider->enableLimit = true;
        slider->lowerLimit = lowerLimit;
        slider->upperLimit = upperLimit;
        slider->useWorldAxis = true;
        slider->worldAxis = horizontal ? Engine::Vector2{1.0f, 0.0f} : Engine::Vector2{0.0f, 1.0f};
        slider->maxMotorForce = static_cast<float>(FORCE);
        slider->enableMotor = true;
        // Horizontal ones start the way they go while on, vertical ones the way they go while off.
        const bool negative = direction == Direction::Left || direction == Direction::Top;
        slider->motorSpeed = static_cast<float>(negative ? -speed : speed);
        drivenSpeed_ = negative ? -speed : speed;
    }
    if (isOn())
        ShowArt(true);
    if (slider)
        slider->InitJoint();
}

void Platform::Restart()
{
    BaseObject::Restart();
    Setting();
}

void Platform::Init()
{
    BaseObject::Init();
    PieceFilter::Apply(physicsBody, CollisionCategories::BUTTON, CollisionCategories::PlatformMask);
}

void Platform::UpdateEvent()
{
    BaseObject::UpdateEvent();
    PhysicsPrismaticJointComponent* slider = joint.Get();
    if (!physicsBody || !slider || !KnownDirection())
        return;
    if (!refButton1) {
        // Without a switch it keeps its set-up speed, held like any other over a character.
        if (direction == Direction::Top || direction == Direction::Bottom)
            Drive(drivenSpeed_);
        return;
    }
    const bool on = isOn();
    // Switched on: Left and Bottom drive negative, Right and Top positive; off the reverse.
    const bool positiveWhenOn = direction == Direction::Right || direction == Direction::Top;
    const int target = (on == positiveWhenOn) ? speed : -speed;
    // While it holds, the motor's own speed is 0: the change of direction is against the asked one.
    const FixedNumber running = holding_        ? FixedNumber::FromInt(drivenSpeed_)
                                : slider->joint ? slider->joint->MotorSpeed()
                                                : FixedNumber::FromInt(target);
    if (slider->joint && running != FixedNumber::FromInt(target))
        PlaySound();
    Drive(target);
    ShowArt(on);
}

void Platform::Drive(int target)
{
    PhysicsPrismaticJointComponent* slider = joint.Get();
    drivenSpeed_ = target;
    // A vertical platform's axis is (0, 1): a negative speed brings it down. Over a character it
    // backs off instead of pressing on, so the character keeps its footing and can walk out.
    const bool vertical = direction == Direction::Top || direction == Direction::Bottom;
    const bool holding = vertical && target < 0 && RestsOnCharacter();
    slider->SetMotorSpeed(static_cast<float>(holding ? -target : target));
    holding_ = holding;
}

bool Platform::RestsOnCharacter() const
{
    if (!physicsBody || !physicsBody->body)
        return false;
    const Physics::Body* own = physicsBody->body;
    for (const Physics::Contact* contact : own->Contacts()) {
        if (!contact->IsTouching() || !contact->IsEnabled() || contact->IsSensor())
            continue;
        const Physics::Body* other = contact->GetOther(own);
        if (!CharacterOf(PieceOf(other)))
            continue;
        // The normal points from the platform to the character: downwards means underneath.
        if (contact->GetWorldNormal(other).Y < FixedNumber::FromRaw(-(std::int64_t{1} << 31)))
            return true;
    }
    return false;
}

void Platform::PlaySound()
{
    StopSound();
    channel = PieceSound::PlayOnce(&Manager::SoundPool::platform, 1.0f);
}

void Platform::StopSound()
{
    if (channel.IsStopped())
        return;
    Audio::SoundChannel stopping = channel;
    // Faded to silence before it stops; the completion gives the channel its volume back.
    stopping.SetVolume(0.0f);
    stopping.SetCompletion([](Audio::SoundChannel finished) { finished.SetVolume(1.0f); });
    channel = {};
    stopping.Stop();
}

} // namespace Brenso::Game::Model
