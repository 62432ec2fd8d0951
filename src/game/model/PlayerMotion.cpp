/*
 * Turns keys, a ground normal and a velocity into one tick's force and jump decision. OfferNormal
 * first reduces the contacts to one normal, which Step then turns a quarter to get a drive along
 * the ground. The code keeps no state of its own: the jump lock lives with the caller, who must
 * pass the same flag every tick.
 */
#include "game/model/PlayerMotion.h"

namespace Brenso::Game::Model {

void PlayerMotion::OfferNormal(FixedVector2& best, FixedVector2 normal)
{
    // Strictly greater, so from a (0, 0) start level and downward normals never win, and on a tie
    // the earlier contact stays.
    if (normal.Y > best.Y) {
        best = normal;
        if (FixedNumber::Abs(best.X) < FixedNumber::Epsilon)
            best.X = FixedNumber::Zero;
        if (FixedNumber::Abs(best.Y) < FixedNumber::Epsilon)
            best.Y = FixedNumber::Zero;
    }
}

PlayerMotion::Result PlayerMotion::Step(bool left, bool right, bool jump, FixedVector2 n, bool touchRock,
                                        FixedVector2 v, bool& prohibJump)
{
    Result result;
    const FixedVector2 zero;
    if (n == zero && touchRock)
        n = {FixedNumber::Zero, FixedNumber::One};
    // Decided before the branches below borrow a flat normal for the air, so that normal cannot
    // make an airborne character grounded.
    result.grounded = n.Y > GROUND_MIN_Y();

    if (right && v.X < LR_HALF_VELOCITY) {
        FixedVector2 force;
        if (n == zero) {
            n = {FixedNumber::Zero, FixedNumber::One};
            force = {n.Y * LR_FORCE, -n.X * LR_FORCE};
        } else {
            force = {n.Y * LR_FORCE, -n.X * LR_FORCE};
            // Uphill gets extra push: normal (-0.6, 0.8) gives (8, 6), then (22, 6). Moving left
            // at that moment triples X to 66.
            if (force.Y > FixedNumber::Zero && force.Y < UP_MAX_VELOCITY)
                force.X = force.X + ACCELERATION;
        }
        if (v.X < FixedNumber::Zero)
            force.X = force.X * FixedNumber::FromInt(3);
        result.force = force;
    } else if (left && v.X > -LR_HALF_VELOCITY) {
        FixedVector2 force;
        if (n == zero) {
            n = {FixedNumber::Zero, FixedNumber::One};
            force = {-n.Y * LR_FORCE, n.X * LR_FORCE};
        } else {
            force = {-n.Y * LR_FORCE, n.X * LR_FORCE};
            if (force.Y > FixedNumber::Zero && force.Y < UP_MAX_VELOCITY)
                force.X = force.X - ACCELERATION;
        }
        if (v.X > FixedNumber::Zero)
            force.X = force.X * FixedNumber::FromInt(3);
        result.force = force;
    } else if (!right && !left && v.X != FixedNumber::Zero) {
        result.force = FixedVector2{-v.X * LR_HALF_VELOCITY, FixedNumber::Zero};
    }

    // The lock allows one jump per key press: a key held through the landing does nothing until a
    // tick without it clears the lock.
    if (!prohibJump && result.grounded && jump) {
        prohibJump = true;
        result.jump = true;
    }
    if (!jump)
        prohibJump = false;
    return result;
}

} // namespace Brenso::Game::Model
