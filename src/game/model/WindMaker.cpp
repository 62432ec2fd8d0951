/*
 * Pushes characters along one axis inside a rectangle that starts at the fan. Setting builds the
 * art, works out the rectangle and sets the starting state. On each tick UpdateEvent lets IsOn
 * settle the state and drive art and sound, then queries the physics world with the stored
 * rectangle and hands the character bodies to Blow. The push is reckoned in fixed-point numbers
 * from that rectangle and timeCount, so neither art nor sound feeds back into it.
 */
#include "game/model/WindMaker.h"

#include <algorithm>

#include "game/model/NodeObject.h"
#include "game/model/PieceArmature.h"
#include "game/model/PieceSound.h"
#include "game/model/Player.h"
#include "game/model/physics/PhysicsHelper.h"
#include "game/services/Dbg.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/lockstep/LockstepPhysicsManager.h"
#include "platform/physics/Fixture.h"
#include "platform/skeletal/ArmatureComponent.h"

namespace Brenso::Game::Model {

BRENSO_REGISTER_COMPONENT(WindMaker)

const FixedNumber WindMaker::HEIGHT_OF_WIND = FixedNumber::FromDouble(1.6);
const FixedNumber WindMaker::SCALE_OF_WIND = FixedNumber::FromInt(4);

// buttonRef is not among these fields; while it is null the fan runs without a switch.
void WindMaker::Describe(Engine::FieldSet<WindMaker>& f)
{
    DescribeBase(f);
    f.Field("windRef", &WindMaker::windRef)
        .Field("direction", &WindMaker::direction)
        .Field("size", &WindMaker::size)
        .Field("initState", &WindMaker::initState)
        .Field("fanArmatureData", &WindMaker::fanArmatureData)
        .Field("windArmatureData", &WindMaker::windArmatureData);
}

// More than a query: it stores the state and moves art and sound along with it, so UpdateEvent
// calls it even on ticks that push nothing. Without a switch the state last given to SetIsOn
// stays.
bool WindMaker::IsOn()
{
    if (buttonRef)
        _isOn = buttonRef->isOn == initState;
    if (windRef)
        windRef->SetActive(_isOn);
    if (fanArmature) {
        PlayFan(_isOn ? "Open" : "Close");
        if (_isOn)
            PlaySound();
        else
            StopSound();
    }
    return _isOn;
}

// Sets the state and the wind art; the fan's animation and sound follow at the next IsOn.
void WindMaker::SetIsOn(bool value)
{
    _isOn = value;
    if (windRef)
        windRef->SetActive(value);
}

void WindMaker::PlayFan(const std::string& animation)
{
    // IsOn asks on each tick, so an animation that is already the last one played is left to run
    // on.
    if (fanArmature->GetArmature().LastAnimationName() != animation)
        fanArmature->Play(animation, 0);
}

void WindMaker::PlaySound()
{
    // A held play that has ended makes way for the next one, so the wind loops while the fan blows.
    if (!Audio::SoundPlayer::Instance() || (channel && !channel.IsStopped()))
        return;
    channel = PieceSound::PlayOnce(&Manager::SoundPool::wind);
    channel.SetCompletion([](Audio::SoundChannel finished) { finished.SetVolume(1.0f); });
}

void WindMaker::StopSound()
{
    if (!channel || channel.IsStopped())
        return;
    // The held channel is emptied before Stop, so the next PlaySound finds nothing held and starts
    // a new play. The completion undoes the muting.
    Audio::SoundChannel stopping = channel;
    stopping.SetVolume(0.0f);
    stopping.SetCompletion([](Audio::SoundChannel finished) { finished.SetVolume(1.0f); });
    channel = {};
    stopping.Stop();
}

bool WindMaker::SetRectangle()
{
    const FixedNumber one = FixedNumber::One;
    const FixedNumber zero = FixedNumber::Zero;
    const FixedNumber fixedSize = FixedNumber::FromFloat(size);
    // Size 10 gives a length of 10 * 1.6 / 4 = 4 units and an art scale of 10 / 4 = 2.5.
    const FixedNumber length = fixedSize * HEIGHT_OF_WIND / SCALE_OF_WIND;
    const FixedNumber scale = fixedSize / SCALE_OF_WIND;
    bool known = true;
    switch (direction) {
    case Direction::Left:
        LocalLower = {-length, -one};
        LocalUpper = {zero, one};
        break;
    case Direction::Right:
        LocalLower = {zero, -one};
        LocalUpper = {length, one};
        break;
    case Direction::Top:
        LocalLower = {-one, zero};
        LocalUpper = {one, length};
        break;
    case Direction::Bottom:
        LocalLower = {-one, -length};
        LocalUpper = {one, zero};
        break;
    default:
        known = false;
    }
    if (known && windRef)
        windRef->GetTransform().SetLocalScale({1.0f, scale.ToFloat(), 1.0f});
    // A negative size turns the corners round and ends here, before aabb is touched; size 0 passes
    // with a rectangle of no length.
    if (LocalLower.X > LocalUpper.X || LocalLower.Y > LocalUpper.Y) {
        Engine::Log::Error("LowerPoint must be less than UpperPoint");
        return false;
    }
    const Physics::PhysicsVector2 fan = PhysicsHelper::Vector3ToPhysicsVector2(GetTransform().Position());
    aabb = {fan + LocalLower, fan + LocalUpper};
    Manager::Dbg::Trace("aa: " + aabb.Lower.ToString());
    Manager::Dbg::Trace("bb: " + aabb.Upper.ToString());
    Manager::Dbg::Trace("LocalLower: " + LocalLower.ToString());
    Manager::Dbg::Trace("LocalUpper: " + LocalUpper.ToString());
    return true;
}

void WindMaker::Setting()
{
    BaseObject::Setting();
    // Setting runs again on Restart, so art already built is kept.
    if (!fanArmature) {
        fanArmature = PieceArmature::Build(fanArmatureData, "Fan", GetGameObject(), 0);
        if (fanArmature)
            fanArmature->Play("Close");
    }
    if (!windArmature && windRef) {
        windArmature = PieceArmature::Build(windArmatureData, "Wind", *windRef, 0);
        if (windArmature)
            windArmature->Play("Open", 0);
    }
    if (!SetRectangle())
        return;
    // A fan with a switch waits switched off until the next IsOn reads it; one without blows from
    // the start.
    SetIsOn(false);
    if (!buttonRef)
        SetIsOn(true);
}

void WindMaker::Restart()
{
    BaseObject::Restart();
    Setting();
}

void WindMaker::StartEvent()
{
    BaseObject::StartEvent();
    timeCount = 0;
}

FixedNumber WindMaker::Push(FixedNumber distance)
{
    const FixedNumber cap = FixedNumber::FromFloat(MAX_PUSH);
    // A body's centre may lie behind the fan's edge while its fixture reaches into the rectangle,
    // hence the absolute value. The cap holds up to 2.5 units; at 4 units the push is 0.25.
    const FixedNumber away = FixedNumber::Abs(distance);
    // On the fan's edge itself 1/d has no value: the cap holds there as it does near it.
    if (away == FixedNumber::Zero)
        return cap;
    return FixedNumber::Min(FixedNumber::One / away, cap);
}

FixedNumber WindMaker::DistanceFromFan(Physics::PhysicsVector2 point) const
{
    switch (direction) {
    case Direction::Left:
        return aabb.Upper.X - point.X;
    case Direction::Right:
        return point.X - aabb.Lower.X;
    case Direction::Top:
        return point.Y - aabb.Lower.Y;
    default:
        return aabb.Upper.Y - point.Y;
    }
}

void WindMaker::Blow(Physics::Body& body)
{
    const FixedNumber p = Push(DistanceFromFan(body.Position()));
    Physics::PhysicsVector2 force;
    switch (direction) {
    case Direction::Left:
        force = {-p, FixedNumber::Zero};
        break;
    case Direction::Right:
        force = {p, FixedNumber::Zero};
        break;
    case Direction::Top:
        force = {FixedNumber::Zero, p};
        break;
    default:
        force = {FixedNumber::Zero, -p};
    }
    // Gusts: the sine of a whole number of radians, changing every ten ticks.
    const FixedNumber w = FixedNumber::Sin(FixedNumber::FromInt(timeCount / 10));
    const FixedNumber width = aabb.Upper.X - aabb.Lower.X;
    const FixedNumber height = aabb.Upper.Y - aabb.Lower.Y;
    // The side along the wind scales the push; the other component is zero. At length 4 the factor
    // is 64 plus or minus at most 12, so a push of 0.25 gives a force of 16 when the sine is 0.
    force.X = force.X * (width * FORCE_LEN + w * FORCE_SCALE);
    force.Y = force.Y * (height * FORCE_LEN + w * FORCE_SCALE);
    body.ApplyForceToCenter(force);
    // Both axes are damped, so falling and movement across the wind slow down too: a speed of 10
    // becomes 8.5.
    body.SetLinearVelocity(body.LinearVelocity() * FixedNumber::FromFloat(VELOCITY_KEPT));
}

void WindMaker::UpdateEvent()
{
    BaseObject::UpdateEvent();
    _uniqueBodies.clear();
    if (!IsOn())
        return;
    Lockstep::LockstepPhysicsManager* manager = Lockstep::LockstepPhysicsManager::Current();
    if (!manager)
        return;
    std::vector<Physics::Fixture*> found;
    manager->World().QueryAABB(aabb, found);
    for (Physics::Fixture* fixture : found) {
        Physics::Body* body = fixture->GetBody();
        // A character resting in the rectangle sleeps; the push wakes it, so only static bodies are
        // left out.
        if (body->GetType() == Physics::BodyType::Static)
            continue;
        // The query yields fixtures, and a body with two of them would otherwise be pushed twice
        // and keep only 0.7225 of its velocity.
        if (std::find(_uniqueBodies.begin(), _uniqueBodies.end(), body) == _uniqueBodies.end())
            _uniqueBodies.push_back(body);
    }
    // Counts just the ticks that blow, so the gusts pause while the fan is off.
    ++timeCount;
    for (Physics::Body* body : _uniqueBodies) {
        if (body->UserPhysicsBodyComponent().IsNull() || !CharacterOf(PieceOf(body)))
            continue;
        Blow(*body);
    }
}

} // namespace Brenso::Game::Model
