#include "game/model/Platform.h"

#include "game/model/CollisionCategories.h"
#include "game/model/NodeObject.h"
#include "game/model/PieceFilter.h"
#include "game/model/PieceSound.h"
#include "game/model/SwitchPair.h"
#include "game/model/physics/PhysicsBodyComponent.h"
#include "game/model/physics/PhysicsPrismaticJointComponent.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"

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
    if (!physicsBody || !slider || !refButton1 || !KnownDirection())
        return;
    const bool on = isOn();
    // Switched on: Left and Bottom drive negative, Right and Top positive; off the reverse.
    const bool positiveWhenOn = direction == Direction::Right || direction == Direction::Top;
    const int target = (on == positiveWhenOn) ? speed : -speed;
    if (slider->joint && slider->joint->MotorSpeed() != FixedNumber::FromInt(target))
        PlaySound();
    slider->SetMotorSpeed(static_cast<float>(target));
    ShowArt(on);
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
