// Ray cast records: a segment from P1 toward P2 (up to MaxFraction of it) and the hit it gives.
#pragma once

#include "platform/physics/PhysicsVector2.h"

namespace Brenso::Physics {

class Fixture;

struct RayCastInput {
    PhysicsVector2 P1;
    PhysicsVector2 P2;
    FixedNumber MaxFraction = FixedNumber::One;
};

struct RayCastOutput {
    PhysicsVector2 Normal; // unit surface normal at the hit, facing the ray's start
    FixedNumber Fraction;  // hit point = P1 + Fraction * (P2 - P1)
};

// Closest hit of a world ray cast.
struct RayCastHit {
    Fixture* HitFixture = nullptr;
    PhysicsVector2 Point;
    PhysicsVector2 Normal;
    FixedNumber Fraction;
    explicit operator bool() const { return HitFixture != nullptr; }
};

} // namespace Brenso::Physics
