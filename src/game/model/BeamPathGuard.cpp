#include "game/model/BeamPathGuard.h"

#include "platform/physics/Body.h"
#include "platform/physics/Fixture.h"

namespace Brenso::Game::Model {

namespace {
// The hit point is rounded from the hit fraction; a fixture that reaches the segment's end only
// within that rounding still counts.
const FixedNumber Margin = FixedNumber::FromFloat(0.02f);

bool SamePose(const Physics::PhysicsTransform& a, const Physics::PhysicsTransform& b)
{
    return a.P == b.P && a.Q.S == b.Q.S && a.Q.C == b.Q.C;
}
} // namespace

void BeamPathGuard::Clear()
{
    world_ = nullptr;
    stamp_ = 0;
    parts_.clear();
    met_.clear();
}

Physics::AABB BeamPathGuard::BoxOf(Physics::PhysicsVector2 from, Physics::PhysicsVector2 to)
{
    const Physics::PhysicsVector2 margin{Margin, Margin};
    return {Physics::PhysicsVector2::Min(from, to) - margin, Physics::PhysicsVector2::Max(from, to) + margin};
}

BeamPathGuard::Met BeamPathGuard::MetOf(const Physics::Fixture& fixture)
{
    return {&fixture, fixture.Id(), fixture.GetBody()->Transform(), fixture.IsSensor(), fixture.CategoryBits()};
}

bool BeamPathGuard::Same(const Met& a, const Met& b)
{
    return a.fixture == b.fixture && a.fixtureId == b.fixtureId && SamePose(a.pose, b.pose) && a.sensor == b.sensor &&
           a.category == b.category;
}

void BeamPathGuard::AddSegment(const Physics::World& world, Physics::PhysicsVector2 from, Physics::PhysicsVector2 to)
{
    // Segments noted across a change of the stamp vouch for no single stamp.
    stamp_ = parts_.empty() || stamp_ == world.QueryStamp() ? world.QueryStamp() : 0;
    world_ = &world;
    const Physics::AABB box = BoxOf(from, to);
    world.QueryAABB(box, found_);
    parts_.push_back({box, met_.size(), found_.size()});
    for (const Physics::Fixture* fixture : found_)
        met_.push_back(MetOf(*fixture));
}

bool BeamPathGuard::Holds(const Physics::Fixture* fixture) const
{
    for (const Met& met : met_)
        if (met.fixture == fixture)
            return true;
    return false;
}

bool BeamPathGuard::Unchanged(const Physics::World& world)
{
    if (world_ != &world || parts_.empty())
        return false;
    // A stamp that holds, or changes that touched none of the boxes, also vouch that every noted
    // fixture is still in the world to be read.
    const bool found = stamp_ != 0 && (stamp_ == world.QueryStamp() || !ChangedAlong(world));
    if (found ? !SamePoses() : !SameFixtures(world))
        return false;
    stamp_ = world.QueryStamp();
    return true;
}

bool BeamPathGuard::ChangedAlong(const Physics::World& world) const
{
    for (const Part& part : parts_)
        if (world.BoxChangedSince(stamp_, part.box))
            return true;
    return false;
}

bool BeamPathGuard::SamePoses() const
{
    for (const Met& met : met_)
        if (!SamePose(met.fixture->GetBody()->Transform(), met.pose))
            return false;
    return true;
}

bool BeamPathGuard::SameFixtures(const Physics::World& world) const
{
    for (const Part& part : parts_) {
        world.QueryAABB(part.box, found_);
        if (found_.size() != part.count)
            return false;
        for (std::size_t i = 0; i < part.count; ++i)
            if (!Same(MetOf(*found_[i]), met_[part.first + i]))
                return false;
    }
    return true;
}

} // namespace Brenso::Game::Model
