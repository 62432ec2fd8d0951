/*
 * Drives a platform's body by setting its velocity each lockstep tick from its place between two
 * limits. SetSpeed derives the slow-down ramp, Setting measures the limits from the body's pose,
 * and UpdateEvent feeds the current height, x or angle to CalcSpeed. Way carries the heading from
 * tick to tick. The direction must be set before SetSpeed and the offsets before Init, since both
 * are read there.
 */
#include "game/model/AutoPlatform.h"

#include <algorithm>

#include "game/model/CollisionCategories.h"
#include "game/model/NodeObject.h"
#include "game/model/PieceFilter.h"
#include "game/model/physics/PhysicsBodyComponent.h"
#include "platform/engine/ComponentRegistry.h"

namespace Brenso::Game::Model {

BRENSO_REGISTER_COMPONENT(AutoPlatform)

namespace {
const FixedNumber SlowShare = FixedNumber::FromFloat(0.2f);
}

void AutoPlatform::Describe(Engine::FieldSet<AutoPlatform>& f)
{
    DescribeBase(f);
    f.Field("Way", &AutoPlatform::Way)
        .Field("direction", &AutoPlatform::direction)
        .Field("speed", &AutoPlatform::_speed);
}

// The ramp climbs from a fifth of the speed at a limit to the full speed at dDown away from it. A
// vertical platform at speed 2 gets minSpeed 0.4 and k = 1.6 / 0.25 = 6.4; a turning one at 50
// gets 10 and k = 40 / 5 = 8, per degree.
void AutoPlatform::SetSpeed(float value)
{
    _speed = value;
    const FixedNumber v = FixedNumber::FromFloat(value);
    if (direction == Direction::Angular) {
        minSpeed = SlowShare * v;
        dDown = FixedNumber::FromInt(5);
        k = (v - minSpeed) / dDown;
    } else if (direction == Direction::Vertical || direction == Direction::Horizontal) {
        minSpeed = SlowShare * v;
        dDown = FixedNumber::FromFloat(0.25f);
        k = (v - minSpeed) / dDown;
    }
}

FixedNumber AutoPlatform::CalcSpeed(FixedNumber x, FixedNumber lo, FixedNumber hi)
{
    // A platform that has overshot counts as standing at the limit. The inner max keeps the
    // clamp's bounds in order when hi lies below lo.
    const FixedNumber c = std::clamp(x, lo, std::max(lo, hi));
    FixedNumber s = FixedNumber::Zero;
    // With speed 2 and limits 0 and 4, x = 0.125 gives 6.4 * 0.125 + 0.4 = 1.2. If the limits lie
    // closer than twice dDown the ramps overlap, and the later test wins.
    if (c < lo + dDown)
        s = k * (c - lo) + minSpeed;
    if (c >= lo + dDown && c <= hi - dDown)
        s = FixedNumber::FromFloat(_speed);
    if (c >= hi - dDown)
        s = -k * (c - hi) + minSpeed;
    // Way turns before the result is signed, so the same tick already drives back inwards. The
    // speed there is minSpeed rather than zero, without which the platform would stay at the
    // limit.
    if (c <= lo)
        Way = 1;
    if (c >= hi)
        Way = -1;
    return s * FixedNumber::FromInt(Way);
}

FixedNumber AutoPlatform::TurnDegrees() const
{
    return physicsBody->body->Angle() * FixedNumber::Rad2Deg - FixedNumber::FromInt(90);
}

void AutoPlatform::Setting()
{
    BaseObject::Setting();
    if (!physicsBody || !physicsBody->body)
        return;
    // The limits are relative to the pose at this moment, so each further call moves them along
    // with the body.
    const Physics::PhysicsVector2 position = physicsBody->body->Position();
    if (direction == Direction::Vertical) {
        limit1 = position.Y + offsetLimit1;
        limit2 = position.Y + offsetLimit2;
    } else if (direction == Direction::Horizontal) {
        limit1 = position.X + offsetLimit1;
        limit2 = position.X + offsetLimit2;
    } else if (direction == Direction::Angular) {
        const FixedNumber a = TurnDegrees();
        limit1 = a + offsetLimit1;
        limit2 = a + offsetLimit2;
    }
}

void AutoPlatform::Init()
{
    // The base call comes first because it provides the physicsBody that the filter and Setting
    // work on.
    BaseObject::Init();
    PieceFilter::Apply(physicsBody, CollisionCategories::BUTTON, CollisionCategories::PlatformMask);
    Setting();
}

void AutoPlatform::UpdateEvent()
{
    BaseObject::UpdateEvent();
    if (!physicsBody || !physicsBody->body)
        return;
    Physics::Body& body = *physicsBody->body;
    if (direction == Direction::Vertical) {
        body.SetLinearVelocity({FixedNumber::Zero, CalcSpeed(body.Position().Y, limit1, limit2)});
    } else if (direction == Direction::Horizontal) {
        body.SetLinearVelocity({CalcSpeed(body.Position().X, limit1, limit2), FixedNumber::Zero});
    } else if (direction == Direction::Angular) {
        const FixedNumber a = TurnDegrees();
        if (!refButton) {
            body.SetAngularVelocity(CalcSpeed(a, limit1, limit2) * FixedNumber::Deg2Rad);
            return;
        }
        // Steered: Way says which switch state goes to which limit, so reaching a limit must not
        // turn it round (it would swap the two and strand the platform at the far limit); the
        // profile gives only the size of the speed, the heading gives its sign.
        const bool towardsFirst = (refButton->isOn && Way == -1) || (!refButton->isOn && Way == 1);
        const int way = Way;
        FixedNumber size = CalcSpeed(a, limit1, limit2);
        Way = way;
        // CalcSpeed signs its result with Way, so a platform with Way -1 yields a negative value;
        // the size alone is wanted here.
        if (size < FixedNumber::Zero)
            size = -size;
        // The ramp still gives minSpeed at a limit, so the stop has to be explicit. With Way 1 and
        // the switch on, the platform turns up until limit2 and then holds there with zero
        // velocity.
        if (!towardsFirst)
            body.SetAngularVelocity(a < limit2 ? size * FixedNumber::Deg2Rad : FixedNumber::Zero);
        else
            body.SetAngularVelocity(a > limit1 ? -size * FixedNumber::Deg2Rad : FixedNumber::Zero);
    }
}

} // namespace Brenso::Game::Model
