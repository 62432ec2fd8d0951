// Fixture: material and filter changes, and its own ray cast.
#include "platform/physics/Fixture.h"

#include "platform/physics/Body.h"
#include "platform/physics/Contact.h"
#include "platform/physics/World.h"
#include "platform/physics/detail/BroadPhase.h"

namespace Brenso::Physics {

// Passes changes on to what depends on them: density to the body's mass, the sensor flag to the
// broad phase, the filter to contacts and the world. Geometry queries run the shape against the
// body's current pose.
void Fixture::SetDensity(FixedNumber density)
{
    density_ = density;
    body_->ResetMassData();
}

void Fixture::SetSensor(bool sensor)
{
    if (sensor_ == sensor)
        return;
    sensor_ = sensor;
    body_->SetAwake(true);
    // Queries' users that read the flag learn of the change from the stamp.
    if (proxyId_ >= 0) {
        BroadPhase& broadPhase = *body_->GetWorld()->broadPhase_;
        broadPhase.MarkChanged(broadPhase.FatAABB(proxyId_));
    }
}

void Fixture::SetFilter(const Filter& filter)
{
    // An equal filter stops here, so setting the same bits again marks no contacts.
    if (filter_ == filter)
        return;
    filter_ = filter;
    Refilter();
}

void Fixture::Refilter()
{
    // The list covers the whole body, so contacts of its other fixtures are skipped. Matches are
    // only flagged, which leaves the list unchanged while it is walked.
    for (Contact* c : body_->Contacts())
        if (c->GetFixtureA() == this || c->GetFixtureB() == this)
            c->filterDirty_ = true;
    World* world = body_->GetWorld();
    if (proxyId_ >= 0)
        world->broadPhase_->TouchProxy(proxyId_);
    world->newFixtures_ = true;
}

bool Fixture::RayCast(RayCastOutput& output, const RayCastInput& input) const
{
    return shape_->RayCast(input, body_->Transform(), output);
}

bool Fixture::TestPoint(PhysicsVector2 point) const { return shape_->TestPoint(body_->Transform(), point); }

AABB Fixture::ComputeAABB() const { return shape_->ComputeAABB(body_->Transform()); }

} // namespace Brenso::Physics
