// PlayerMotion: a character's movement rules for one tick, apart from the body they act on: from
// the keys, the ground normal and the body's velocity, the drive or braking force and whether it
// jumps. All arithmetic is fixed point; both devices get the same forces from the same inputs.
#pragma once

#include <optional>

#include "platform/fixed/FixedVector2.h"

namespace Brenso::Game::Model {

struct PlayerMotion {
    static FixedNumber UP_FORCE() { return FixedNumber::FromFloat(9.8f); }
    static constexpr FixedNumber LR_FORCE = FixedNumber::FromInt(10);
    static constexpr FixedNumber UP_MAX_VELOCITY = FixedNumber::FromInt(18);
    static constexpr FixedNumber LR_HALF_VELOCITY = FixedNumber::FromInt(5);
    static constexpr FixedNumber ACCELERATION = FixedNumber::FromInt(14);
    static constexpr FixedNumber IMPULSE_UP = FixedNumber::One;
    static FixedNumber GROUND_MIN_Y() { return FixedNumber::FromFloat(0.2f); }

    // The contact normal with the greatest upward component; components within the fixed-point
    // epsilon of 0 become 0. Start from (0, 0) and offer each contact's normal in list order.
    static void OfferNormal(FixedVector2& best, FixedVector2 normal);

    // The movement constants Step works with; the characters use Character().
    struct Tuning {
        FixedNumber lrForce, upMaxVelocity, lrHalfVelocity, acceleration;
    };
    static constexpr Tuning Character() { return {LR_FORCE, UP_MAX_VELOCITY, LR_HALF_VELOCITY, ACCELERATION}; }

    struct Result {
        std::optional<FixedVector2> force; // applied at the centre of mass
        bool grounded = false;
        bool jump = false; // impulse (0, IMPULSE_UP), then vertical velocity UP_FORCE
    };
    // left/right/jump are the keys already masked by control; prohibJump is updated.
    static Result Step(const Tuning& tuning, bool left, bool right, bool jump, FixedVector2 normal, bool touchRock,
                       FixedVector2 velocity, bool& prohibJump);
    static Result Step(bool left, bool right, bool jump, FixedVector2 normal, bool touchRock, FixedVector2 velocity,
                       bool& prohibJump)
    {
        return Step(Character(), left, right, jump, normal, touchRock, velocity, prohibJump);
    }
};

} // namespace Brenso::Game::Model
