// BeamPathGuard: tells whether a traced light beam would trace the same again. A segment's nearest
// hit depends only on the fixtures that reach the part of the segment up to that hit; the guard
// keeps, for every traced segment, the box of that part and the fixtures whose broad-phase boxes
// overlap it, with their bodies' poses and what the ray test reads of them (sensor flag and
// category). While the same fixtures, in the same poses, overlap the same boxes, every segment
// finds the hit it found before. The world's query stamp tells when the boxes may find other
// fixtures or those fixtures' flags may differ; while it holds, or no change since touched the
// noted boxes, only the poses need a look.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/physics/AABB.h"
#include "platform/physics/PhysicsTransform.h"
#include "platform/physics/World.h"

namespace Brenso::Game::Model {

class BeamPathGuard {
public:
    // Forgets every segment: the next Unchanged is false.
    void Clear();
    // Notes the part of a traced segment from `from` to where it ended, `to`.
    void AddSegment(const Physics::World& world, Physics::PhysicsVector2 from, Physics::PhysicsVector2 to);
    // The fixture was met by a noted segment.
    bool Holds(const Physics::Fixture* fixture) const;
    // True while the world holds what every noted segment met when it was traced.
    bool Unchanged(const Physics::World& world);

private:
    struct Met {
        const Physics::Fixture* fixture;
        uint32_t fixtureId;
        Physics::PhysicsTransform pose;
        bool sensor;
        uint32_t category;
    };
    struct Part {
        Physics::AABB box;
        std::size_t first, count;
    };

    static Physics::AABB BoxOf(Physics::PhysicsVector2 from, Physics::PhysicsVector2 to);
    static Met MetOf(const Physics::Fixture& fixture);
    static bool Same(const Met& a, const Met& b);
    bool SamePoses() const;
    bool ChangedAlong(const Physics::World& world) const;
    bool SameFixtures(const Physics::World& world) const;

    const Physics::World* world_ = nullptr;
    // The world's query stamp when the noted fixtures were last found; 0: look again.
    uint64_t stamp_ = 0;
    std::vector<Part> parts_;
    std::vector<Met> met_;
    mutable std::vector<Physics::Fixture*> found_;
};

} // namespace Brenso::Game::Model
