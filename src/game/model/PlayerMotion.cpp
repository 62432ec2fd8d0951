/*
 * Chooses the ground normal and turns keys, normal and velocity into one tick's force and jump
 * decision. The caller offers each contact's normal to OfferNormal, then passes the best one to
 * Step. Nothing is kept here between ticks: the jump latch belongs to the caller.
 */
#include "game/model/PlayerMotion.h"

namespace Brenso::Game::Model {

void PlayerMotion::OfferNormal(FixedVector2& best, FixedVector2 normal)
{
    // Strictly greater, so of two equally steep normals the first offered stays; contact order
    // therefore matters.
    if (normal.Y > best.Y) {
        best = normal;
        if (FixedNumber::Abs(best.X) < FixedNumber::Epsilon)
            best.X = FixedNumber::Zero;
        if (FixedNumber::Abs(best.Y) < FixedNumber::Epsilon)
            best.Y = FixedNumber::Zero;
    }
}

PlayerMotion::Result PlayerMotion::Step(const Tuning& tuning, bool left, bool right, bool jump, FixedVector2 n,
                                        bool touchRock, FixedVector2 v, bool& prohibJump)
{
    Result result;
    const FixedVector2 zero;
    if (n == zero && touchRock)
        n = {FixedNumber::Zero, FixedNumber::One};
    result.grounded = n.Y > GROUND_MIN_Y();

    // The force runs along the ground, at right angles to the normal: (0, 1) gives (10, 0). Uphill
    // on (-0.6, 0.8) it is (8, 6), and since 6 lies between 0 and 18, X grows to 22. No drive is
    // added from speed 5 on, and X is tripled while still moving the other way.
    if (right && v.X < tuning.lrHalfVelocity) {
        FixedVector2 force;
        if (n == zero) {
            n = {FixedNumber::Zero, FixedNumber::One};
            force = {n.Y * tuning.lrForce, -n.X * tuning.lrForce};
        } else {
            force = {n.Y * tuning.lrForce, -n.X * tuning.lrForce};
            if (force.Y > FixedNumber::Zero && force.Y < tuning.upMaxVelocity)
                force.X = force.X + tuning.acceleration;
        }
        if (v.X < FixedNumber::Zero)
            force.X = force.X * FixedNumber::FromInt(3);
        result.force = force;
    } else if (left && v.X > -tuning.lrHalfVelocity) {
        FixedVector2 force;
        if (n == zero) {
            n = {FixedNumber::Zero, FixedNumber::One};
            force = {-n.Y * tuning.lrForce, n.X * tuning.lrForce};
        } else {
            force = {-n.Y * tuning.lrForce, n.X * tuning.lrForce};
            if (force.Y > FixedNumber::Zero && force.Y < tuning.upMaxVelocity)
                force.X = force.X - tuning.acceleration;
        }
        if (v.X > FixedNumber::Zero)
            force.X = force.X * FixedNumber::FromInt(3);
        result.force = force;
    } else if (!right && !left && v.X != FixedNumber::Zero) {
        // Braking grows with speed: at 2 to the right the force is -10.
        result.force = FixedVector2{-v.X * tuning.lrHalfVelocity, FixedNumber::Zero};
    }

    // A held key gives one jump; the latch opens only on a tick without the key. A press made in
    // the air and held still jumps on landing.
    if (!prohibJump && result.grounded && jump) {
        prohibJump = true;
        result.jump = true;
    }
    if (!jump)
        prohibJump = false;
    return result;
}

} // namespace Brenso::Game::Model
