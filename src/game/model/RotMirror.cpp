/*
 * Swings a mirror between two angles by setting its body's angle directly each tick. Setting
 * derives both limits from the placed angle; UpdateEvent reads the switches, moves one step
 * towards the matching limit and shows the matching art.
 */
#include "game/model/RotMirror.h"

#include <cmath>

#include "game/model/SwitchPair.h"
#include "game/model/physics/PhysicsBodyComponent.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"

namespace Brenso::Game::Model {

BRENSO_REGISTER_COMPONENT(RotMirror)

void RotMirror::Describe(Engine::FieldSet<RotMirror>& f)
{
    DescribeBase(f);
    f.Field("initDirection", &RotMirror::initDirection)
        .Field("onState", &RotMirror::onState)
        .Field("offState", &RotMirror::offState)
        .Field("initAngle", &RotMirror::initAngle);
}

bool RotMirror::IsOn() const { return SwitchPair::IsOn(refButton1, refButton2); }

void RotMirror::ShowArt(bool on) { SwitchPair::ShowArt(onState, offState, on); }

void RotMirror::Setting()
{
    BaseObject::Setting();
    const FixedNumber a = FixedNumber::FromFloat(initAngle) * FixedNumber::Deg2Rad;
    const FixedNumber q = FixedNumber::FromInt(90) * FixedNumber::Deg2Rad;
    const bool right = initDirection == Direction::Right;
    // Assigned afresh from initAngle, so repeated set-ups do not add up the shift below. At 0
    // degrees a Right mirror spans 0 to 90, a Left one -90 to 0.
    lowerLimit = right ? a : a - q;
    upperLimit = right ? a + q : a;
    // The body takes its start angle (the upper limit) within (-180, 180] degrees; the limits
    // move the same whole turns with it, or the mirror would sweep round to meet them.
    const float startDegrees = right ? initAngle + 90.0f : initAngle;
    // A Right mirror at 180 starts at 270: ceil(90 / 360) is 1, so its limits 180 to 270 become
    // -180 to -90. A start of exactly 180 gives 0 and stays.
    const int turns = static_cast<int>(std::ceil((startDegrees - 180.0f) / 360.0f));
    if (turns != 0) {
        const FixedNumber shift = FixedNumber::FromInt(360 * turns) * FixedNumber::Deg2Rad;
        lowerLimit -= shift;
        upperLimit -= shift;
    }
    ShowArt(IsOn());
}

void RotMirror::Restart()
{
    Setting();
    BaseObject::Restart();
}

void RotMirror::UpdateEvent()
{
    BaseObject::UpdateEvent();
    if (!refButton1 || !physicsBody || !physicsBody->body)
        return;
    Physics::Body& body = *physicsBody->body;
    FixedNumber r = body.Angle();
    const bool on = IsOn();
    if (!on) {
        if (r < upperLimit)
            r += SPEED;
        // Cuts the last step short: 24 steps make 1.56 radians, and the 25th would pass the 1.571
        // of a quarter turn.
        r = FixedNumber::Min(r, upperLimit);
    } else {
        if (r > lowerLimit)
            r -= SPEED;
        r = FixedNumber::Max(r, lowerLimit);
    }
    body.SetTransform(body.Position(), r);
    ShowArt(on);
}

} // namespace Brenso::Game::Model
