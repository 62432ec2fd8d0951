// Contact: a pair of fixtures whose broad-phase boxes overlap. Touching means the shapes meet
// (for sensors: overlap). Contacts live from box overlap until the boxes part.
#pragma once

#include <cstdint>

#include "platform/physics/Manifold.h"

namespace Brenso::Physics {

class Body;
class Fixture;

class Contact {
public:
    Fixture* GetFixtureA() const { return fixtureA_; }
    Fixture* GetFixtureB() const { return fixtureB_; }
    Body* GetBodyA() const;
    Body* GetBodyB() const;
    // The body on the other side from body (null when body is on neither side).
    Body* GetOther(const Body* body) const;

    bool IsTouching() const { return touching_; }
    // A disabled contact gives no response for the rest of this step.
    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    // Either fixture is a sensor: overlap is reported, nothing is resolved.
    bool IsSensor() const;

    const Manifold& GetManifold() const { return manifold_; }
    // Normal from fixture A to fixture B; with toward set to one of the two bodies the normal is
    // turned to point toward that body (from the other body to it).
    WorldManifold GetWorldManifold(const Body* toward = nullptr) const;
    // The world manifold's normal alone, turned alike; cheaper when the points are not needed.
    PhysicsVector2 GetWorldNormal(const Body* toward = nullptr) const;

    FixedNumber Friction() const { return friction_; }
    FixedNumber Restitution() const { return restitution_; }
    // Creation order: per-body contact lists and the world's list follow it.
    uint64_t Sequence() const { return sequence_; }

private:
    friend class World;
    friend class ContactSolver;
    friend class Body;
    friend class Fixture;
    Contact() = default;
    void Update();

    Fixture* fixtureA_ = nullptr;
    Fixture* fixtureB_ = nullptr;
    Manifold manifold_;
    FixedNumber friction_, restitution_;
    uint64_t sequence_ = 0;
    bool touching_ = false;
    bool enabled_ = true;
    bool filterDirty_ = false;
    bool inIsland_ = false;
    bool dead_ = false;
};

} // namespace Brenso::Physics
