// World: the step (new pairs, narrow phase, islands, continuous collision, broad-phase refit),
// removals between steps, queries, checksum and debug drawing.
#include "platform/physics/World.h"

#include <algorithm>
#include <cstdio>

#include "platform/physics/CircleShape.h"
#include "platform/physics/EdgeShape.h"
#include "platform/physics/PhysicsConstants.h"
#include "platform/physics/PolygonShape.h"
#include "platform/physics/detail/BroadPhase.h"
#include "platform/physics/detail/Collision.h"
#include "platform/physics/detail/Island.h"

namespace Brenso::Physics {

using V = PhysicsVector2;
using F = FixedNumber;

// Drives the simulation over containers that the world owns. A step turns overlapping broad-phase
// pairs into contacts, refreshes or drops those contacts, solves the awake bodies island by
// island, pulls back fast bodies that passed into something, then refits boxes and looks for pairs
// again. Removal has two halves: the public destroy calls queue their target while a step or query
// is running, and the Now methods unlink and free it once nothing is walking the lists. Contacts
// are marked dead first and recycled later by CompactContacts, so loops over contacts_ survive a
// removal. Queries copy their results into lists sorted by stable keys before anyone sees them.
World::World(const WorldSettings& settings)
    : settings_(settings), broadPhase_(std::make_unique<BroadPhase>()), island_(std::make_unique<Island>())
{}

// Defined here because the header only forward-declares BroadPhase and Island, and unique_ptr
// needs the complete types to delete them.
World::~World() = default;

// ---------------------------------------------------------------- bodies and joints

Body* World::CreateBody(const BodyDef& def)
{
    // bodies_ owns the body while bodyList_ holds the same pointers in the same order for
    // iteration, so both must gain and lose entries together. Ids count up and are not handed out
    // again after a removal.
    bodies_.push_back(std::unique_ptr<Body>(new Body(this, def, nextBodyId_++)));
    bodyList_.push_back(bodies_.back().get());
    return bodyList_.back();
}

void World::DestroyBody(Body* body)
{
    // Reads world_ through the pointer, so the body must still be alive here; a body of another
    // world is ignored.
    if (body == nullptr || body->world_ != this)
        return;
    // A step or an open query may hold pointers to this body or its fixtures, so removal waits for
    // FlushPendingRemovals. The search keeps a body destroyed twice from being queued twice.
    if (locked_ || InQuery()) {
        if (std::find(pendingBodies_.begin(), pendingBodies_.end(), body) == pendingBodies_.end())
            pendingBodies_.push_back(body);
        return;
    }
    RemoveBodyNow(body);
}

void World::RemoveBodyNow(Body* body)
{
    // Joints go first: removing one may touch the proxies of both bodies, which therefore must
    // still exist. RemoveJointNow takes the joint out of joints_, so the loop ends.
    while (!body->joints_.empty())
        RemoveJointNow(body->joints_.front());
    // Walks a copy because DestroyContact erases from body->contacts_, which would invalidate the
    // loop's iterators.
    const std::vector<Contact*> contacts = body->contacts_;
    for (Contact* c : contacts)
        DestroyContact(c);
    // Drops the dead contacts from contacts_ now, before the body goes, so the list keeps no entry
    // pointing at its fixtures.
    CompactContacts();
    for (Fixture* f : body->fixtureList_)
        DestroyProxies(f);
    // Also unlists a body that was queued; FlushPendingRemovals relies on this to make progress.
    pendingBodies_.erase(std::remove(pendingBodies_.begin(), pendingBodies_.end(), body), pendingBodies_.end());
    bodyList_.erase(std::find(bodyList_.begin(), bodyList_.end(), body));
    // Erasing the owning pointer frees the body, so this comes after every other use of it.
    bodies_.erase(std::find_if(bodies_.begin(), bodies_.end(), [&](const auto& b) { return b.get() == body; }));
}

Result<bool> World::CheckJointBodies(const Body* a, const Body* b) const
{
    // The null test must come first, since the world test below dereferences both pointers.
    if (a == nullptr || b == nullptr)
        return Result<bool>::Failure("joint needs two bodies");
    if (a == b)
        return Result<bool>::Failure("joint needs two different bodies");
    if (a->world_ != this || b->world_ != this)
        return Result<bool>::Failure("joint body belongs to another world");
    return true;
}

// Shared tail of the CreateJoint overloads: it checks the bodies, stores the joint and links it to
// both ends. The template can live in this file because its instantiations are the overloads
// below. A refused definition changes nothing and uses up no id.
template <typename JointT, typename Def> Result<JointT*> World::AddJoint(const Def& def)
{
    const Result<bool> check = CheckJointBodies(def.BodyA, def.BodyB);
    if (!check)
        return Result<JointT*>::Failure(check.Error());
    // Uses a bare new because a joint constructor such as WeldJoint's is private with World as a
    // friend, which make_unique could not call.
    auto joint = std::unique_ptr<JointT>(new JointT(def));
    JointT* raw = joint.get();
    raw->id_ = nextJointId_++;
    joints_.push_back(std::move(joint));
    jointList_.push_back(raw);
    def.BodyA->joints_.push_back(raw);
    def.BodyB->joints_.push_back(raw);
    // The two bodies may already have contacts with each other; marking them lets the next Collide
    // drop those the new joint forbids.
    if (!raw->CollideConnected())
        MarkPairForRefilter(def.BodyA, def.BodyB);
    // A sleeping body is not used as an island seed in Solve, so without waking, a joint between
    // two sleepers would have no effect yet.
    def.BodyA->SetAwake(true);
    def.BodyB->SetAwake(true);
    return raw;
}

Result<RevoluteJoint*> World::CreateJoint(const RevoluteJointDef& def) { return AddJoint<RevoluteJoint>(def); }
Result<PrismaticJoint*> World::CreateJoint(const PrismaticJointDef& def)
{
    // A zero axis gives no direction to slide along. This is tested before the bodies are, so it
    // is the error reported when both are wrong.
    if (def.LocalAxisA.LengthSquared() == F::Zero)
        return Result<PrismaticJoint*>::Failure("prismatic axis is zero");
    return AddJoint<PrismaticJoint>(def);
}
Result<DistanceJoint*> World::CreateJoint(const DistanceJointDef& def) { return AddJoint<DistanceJoint>(def); }
Result<PulleyJoint*> World::CreateJoint(const PulleyJointDef& def)
{
    if (def.Ratio <= F::Zero)
        return Result<PulleyJoint*>::Failure("pulley ratio must be above zero");
    return AddJoint<PulleyJoint>(def);
}
Result<WeldJoint*> World::CreateJoint(const WeldJointDef& def) { return AddJoint<WeldJoint>(def); }
Result<RopeJoint*> World::CreateJoint(const RopeJointDef& def) { return AddJoint<RopeJoint>(def); }

void World::DestroyJoint(Joint* joint)
{
    if (joint == nullptr)
        return;
    // Looks the pointer up by value without dereferencing it, so a joint that already left, for
    // instance along with one of its bodies, is ignored.
    if (std::find(jointList_.begin(), jointList_.end(), joint) == jointList_.end())
        return;
    if (locked_ || InQuery()) {
        if (std::find(pendingJoints_.begin(), pendingJoints_.end(), joint) == pendingJoints_.end())
            pendingJoints_.push_back(joint);
        return;
    }
    RemoveJointNow(joint);
}

void World::RemoveJointNow(Joint* joint)
{
    Body* a = joint->GetBodyA();
    Body* b = joint->GetBodyB();
    a->joints_.erase(std::find(a->joints_.begin(), a->joints_.end(), joint));
    b->joints_.erase(std::find(b->joints_.begin(), b->joints_.end(), joint));
    a->SetAwake(true);
    b->SetAwake(true);
    // Read before the erase from joints_ below, which frees the joint.
    const bool collided = joint->CollideConnected();
    pendingJoints_.erase(std::remove(pendingJoints_.begin(), pendingJoints_.end(), joint), pendingJoints_.end());
    jointList_.erase(std::find(jointList_.begin(), jointList_.end(), joint));
    joints_.erase(std::find_if(joints_.begin(), joints_.end(), [&](const auto& j) { return j.get() == joint; }));
    // While the joint stood, it could keep the pair from having a contact. Now that it is gone
    // from both bodies' lists, the pair is put up for filtering again.
    if (!collided)
        MarkPairForRefilter(a, b);
}

// Makes the filter decision for two bodies happen again in both directions. Existing contacts are
// flagged for Collide to keep or drop, and the proxies are touched so that a pair without a
// contact can come up in FindNewContacts.
void World::MarkPairForRefilter(Body* a, Body* b)
{
    for (Contact* c : a->contacts_)
        if (c->GetOther(a) == b)
            c->filterDirty_ = true;
    for (Fixture* f : a->fixtureList_)
        broadPhase_->TouchProxy(f->proxyId_);
    for (Fixture* f : b->fixtureList_)
        broadPhase_->TouchProxy(f->proxyId_);
    newFixtures_ = true;
}

void World::FlushPendingRemovals()
{
    // Always takes the front, because each removal erases its own entry and a body can take
    // several queued joints with it; an iterator would not survive that.
    while (!pendingJoints_.empty())
        RemoveJointNow(pendingJoints_.front());
    while (!pendingBodies_.empty())
        RemoveBodyNow(pendingBodies_.front());
}

// ---------------------------------------------------------------- broad phase and contacts

void World::CreateProxies(Fixture* fixture)
{
    // The last argument marks proxies of static and kinematic bodies as still. SolveContinuous
    // depends on it when it queries still proxies alone.
    fixture->proxyId_ = broadPhase_->CreateProxy(fixture->ComputeAABB(), 0, fixture->body_->type_ != BodyType::Dynamic);
    // Proxy ids index this table directly. With 5 slots and id 7 it grows to 8, and the slots
    // between stay null.
    if (fixtureById_.size() <= static_cast<size_t>(fixture->proxyId_))
        fixtureById_.resize(fixture->proxyId_ + 1, nullptr);
    fixtureById_[fixture->proxyId_] = fixture;
    newFixtures_ = true;
}

void World::DestroyProxies(Fixture* fixture)
{
    // A negative id means no proxy, so a second call does nothing.
    if (fixture->proxyId_ < 0)
        return;
    broadPhase_->DestroyProxy(fixture->proxyId_);
    fixtureById_[fixture->proxyId_] = nullptr;
    fixture->proxyId_ = -1;
}

void World::MoveProxy(Fixture* fixture, const AABB& tight, PhysicsVector2 displacement)
{
    if (fixture->proxyId_ >= 0)
        broadPhase_->MoveProxy(fixture->proxyId_, tight, displacement);
}

void World::FindNewContacts()
{
    // Moves dead contacts to the free list first, so AddPair can reuse them at once.
    CompactContacts();
    for (const BroadPhase::Pair& pair : broadPhase_->FindPairs()) {
        Fixture* a = fixtureById_[pair.A];
        Fixture* b = fixtureById_[pair.B];
        if (a != nullptr && b != nullptr)
            AddPair(a, b);
    }
}

// Turns a broad-phase pair into a contact unless it is pointless, already known or filtered out.
// The same pair may be reported many times, so repeated calls must be harmless.
void World::AddPair(Fixture* a, Fixture* b)
{
    Body* bodyA = a->GetBody();
    Body* bodyB = b->GetBody();
    if (bodyA == bodyB)
        return;
    // Circles go second so the narrow phase sees outline-circle; otherwise creation order.
    const bool aCircle = a->GetType() == ShapeType::Circle, bCircle = b->GetType() == ShapeType::Circle;
    // Gives each pair one fixed order whichever way it was reported. A circle and a polygon become
    // polygon, circle; two polygons with ids 5 and 3 become 3, 5. The duplicate search below
    // compares in this order alone and would miss swapped pairs without it.
    if ((aCircle && !bCircle) || (aCircle == bCircle && b->id_ < a->id_)) {
        std::swap(a, b);
        std::swap(bodyA, bodyB);
    }
    if (a->GetType() == ShapeType::Edge && b->GetType() == ShapeType::Edge)
        return;
    // A live contact is listed by both of its bodies, so searching the shorter list is enough. A
    // small box on a ground with hundreds of contacts costs a few comparisons.
    const std::vector<Contact*>& shorter =
        bodyA->contacts_.size() < bodyB->contacts_.size() ? bodyA->contacts_ : bodyB->contacts_;
    for (const Contact* c : shorter)
        if (c->fixtureA_ == a && c->fixtureB_ == b)
            return;
    if (!bodyA->ShouldCollide(bodyB) || !Filter::ShouldCollide(a->filter_, b->filter_))
        return;

    // Contacts are recycled instead of freed. contactPool_ owns them through unique_ptr, so their
    // addresses hold when the pool grows, and a reused one is reset to a fresh Contact before it
    // is filled.
    Contact* contact;
    if (!freeContacts_.empty()) {
        contact = freeContacts_.back();
        freeContacts_.pop_back();
        *contact = Contact();
    } else {
        contactPool_.push_back(std::unique_ptr<Contact>(new Contact()));
        contact = contactPool_.back().get();
    }
    contact->fixtureA_ = a;
    contact->fixtureB_ = b;
    // Friction is the geometric mean, so a frictionless side wins: 0.25 with 1 gives 0.5, and 0
    // with anything gives 0. Restitution takes the bouncier side: 0 with 0.5 gives 0.5.
    contact->friction_ = F::Sqrt(a->friction_ * b->friction_);
    contact->restitution_ = F::Max(a->restitution_, b->restitution_);
    // A recycled contact gets a new number too, so the sequence follows creation and not the
    // storage slot.
    contact->sequence_ = nextContactSequence_++;
    contacts_.push_back(contact);
    bodyA->contacts_.push_back(contact);
    bodyB->contacts_.push_back(contact);
}

// Unlinks the contact from both bodies but leaves it in contacts_ marked dead, so Collide can call
// this in the middle of its walk. The dead_ test makes a second call do nothing.
void World::DestroyContact(Contact* contact)
{
    if (contact->dead_)
        return;
    Body* a = contact->GetBodyA();
    Body* b = contact->GetBodyB();
    // A body resting on the other must wake to react to the lost support. Sensors carry no load,
    // so losing one wakes nobody.
    if (contact->touching_ && !contact->IsSensor()) {
        a->SetAwake(true);
        b->SetAwake(true);
    }
    a->contacts_.erase(std::find(a->contacts_.begin(), a->contacts_.end(), contact));
    b->contacts_.erase(std::find(b->contacts_.begin(), b->contacts_.end(), contact));
    contact->dead_ = true;
    contactsDirty_ = true;
}

void World::CompactContacts()
{
    if (!contactsDirty_)
        return;
    // Closes the gaps in place and keeps the order: A, dead B, C becomes A, C, and B goes to the
    // free list. Swapping with the last entry would be quicker but would break the oldest-first
    // order.
    size_t out = 0;
    for (Contact* c : contacts_) {
        if (c->dead_)
            freeContacts_.push_back(c);
        else
            contacts_[out++] = c;
    }
    contacts_.resize(out);
    contactsDirty_ = false;
}

void World::Collide()
{
    for (Contact* c : contacts_) {
        if (c->dead_)
            continue;
        Fixture* fa = c->fixtureA_;
        Fixture* fb = c->fixtureB_;
        Body* ba = fa->body_;
        Body* bb = fb->body_;
        // Handled before the sleep test, so a filter change also reaches contacts between sleeping
        // bodies.
        if (c->filterDirty_) {
            if (!ba->ShouldCollide(bb) || !Filter::ShouldCollide(fa->filter_, fb->filter_)) {
                DestroyContact(c);
                continue;
            }
            c->filterDirty_ = false;
        }
        // If neither side is awake and movable, nothing can have changed, and the contact keeps
        // its last result.
        const bool activeA = ba->awake_ && ba->type_ != BodyType::Static;
        const bool activeB = bb->awake_ && bb->type_ != BodyType::Static;
        if (!activeA && !activeB)
            continue;
        // The fattened boxes decide when a contact ends, not the shapes. A pair that separates
        // slightly keeps its contact and merely stops touching; if the boxes meet again later,
        // AddPair makes a new one.
        if (!broadPhase_->FatAABB(fa->proxyId_).Overlaps(broadPhase_->FatAABB(fb->proxyId_))) {
            DestroyContact(c);
            continue;
        }
        c->Update();
    }
    CompactContacts();
}

// ---------------------------------------------------------------- stepping

void World::Step(FixedNumber dt) { Step(dt, settings_.VelocityIterations, settings_.PositionIterations); }

// Advances the world once. With dt at zero or below, contacts are still refreshed and forces
// cleared, but no body is solved or swept.
void World::Step(FixedNumber dt, int velocityIterations, int positionIterations)
{
    if constexpr (PhysicsProfiling)
        profile_ = {};
    PhaseTimer stepTimer(profile_.Step);
    // Removals queued inside query callbacks happen here, before the newFixtures_ test, because
    // removing a joint can raise that flag.
    FlushPendingRemovals();
    if (newFixtures_) {
        FindNewContacts();
        newFixtures_ = false;
    }
    locked_ = true;
    {
        PhaseTimer timer(profile_.Collide);
        Collide();
    }
    // Cleared even when Solve is skipped; otherwise the refit below would walk the bodies of an
    // earlier step, some of which may be gone.
    solvedBodies_.clear();
    if (dt > F::Zero) {
        {
            PhaseTimer timer(profile_.Solve);
            Solve(dt, velocityIterations, positionIterations);
        }
        if (settings_.Continuous) {
            PhaseTimer timer(profile_.Continuous);
            SolveContinuous();
        }
    }
    {
        PhaseTimer timer(profile_.BroadPhase);
        // Refits after the continuous pass, so the boxes follow the final, possibly pulled-back
        // poses. Pairs found next get their first narrow phase in the following step.
        for (Body* b : solvedBodies_)
            b->SynchronizeFixtures();
        FindNewContacts();
        newFixtures_ = false;
    }
    // Forces count for a single step, so callers must apply a lasting force again before each one.
    for (Body* b : bodyList_) {
        b->force_ = {};
        b->torque_ = F::Zero;
    }
    // Likewise a contact disabled before Solve is skipped for this step alone.
    for (Contact* c : contacts_)
        c->enabled_ = true;
    locked_ = false;
    // Runs after newFixtures_ was cleared, so a refilter raised by these removals stays flagged
    // for the next step.
    FlushPendingRemovals();
}

// Groups awake bodies into islands joined by contacts and joints, and solves each island on its
// own. The search starts from bodies in creation order and uses an explicit stack, so long chains
// do not deepen the call stack.
void World::Solve(FixedNumber dt, int velocityIterations, int positionIterations)
{
    for (Body* b : bodyList_)
        b->inIsland_ = false;
    for (Contact* c : contacts_)
        c->inIsland_ = false;
    for (Joint* j : jointList_)
        j->inIsland_ = false;
    Island& island = *island_;
    for (Body* seed : bodyList_) {
        if (seed->inIsland_ || !seed->awake_ || seed->type_ == BodyType::Static)
            continue;
        island.Clear();
        islandStack_.clear();
        islandStack_.push_back(seed);
        seed->inIsland_ = true;
        while (!islandStack_.empty()) {
            Body* b = islandStack_.back();
            islandStack_.pop_back();
            island.bodies.push_back(b);
            // A static body joins the island but the search stops there. Two piles on one floor
            // stay two islands and can be solved apart.
            if (b->type_ == BodyType::Static)
                continue;
            // A sleeper reached from an awake body is woken, since it takes part in this solve.
            if (!b->awake_)
                b->SetAwake(true);
            for (Contact* c : b->contacts_) {
                if (c->inIsland_ || !c->enabled_ || !c->touching_ || c->IsSensor())
                    continue;
                island.contacts.push_back(c);
                c->inIsland_ = true;
                Body* other = c->GetOther(b);
                if (other->inIsland_)
                    continue;
                islandStack_.push_back(other);
                // Marked when pushed, not when popped, so a body reachable by two paths enters the
                // stack once.
                other->inIsland_ = true;
            }
            for (Joint* j : b->joints_) {
                if (j->inIsland_)
                    continue;
                island.joints.push_back(j);
                j->inIsland_ = true;
                Body* other = j->GetBodyA() == b ? j->GetBodyB() : j->GetBodyA();
                if (other->inIsland_)
                    continue;
                islandStack_.push_back(other);
                other->inIsland_ = true;
            }
        }
        island.Solve(dt, settings_, velocityIterations, positionIterations, profile_);
        for (Body* b : island.bodies) {
            // Unmarks static bodies so the next island can include the same floor. Moving bodies
            // keep the mark and go to solvedBodies_ for the continuous pass and the refit.
            if (b->type_ == BodyType::Static)
                b->inIsland_ = false;
            else
                solvedBodies_.push_back(b);
        }
    }
}

// Keeps fast bodies from passing through thin things: it samples the path from the start pose to
// the solved pose and moves the body back to about its first touch. Velocities are left alone, so
// the next step's contact deals with the impact.
void World::SolveContinuous()
{
    for (Body* body : solvedBodies_) {
        if (body->type_ != BodyType::Dynamic || body->minExtent_ == F::MaxValue)
            continue;
        const V travel = body->center_ - body->center0_;
        // A sweep is worth it only past half the smallest extent. With an extent of 1 the step is
        // 0.5: a travel of 0.4 is skipped (0.16 against 0.25), a travel of 2 goes on. Comparing
        // squares avoids a square root for slow bodies.
        const F step = body->minExtent_ * F::Half;
        if (step <= F::Zero || travel.LengthSquared() <= step * step)
            continue;

        // Candidates: non-sensor fixtures under the swept box that this body may hit; only a
        // bullet hits moving bodies, so the others look at still proxies alone.
        ccdCandidates_.clear();
        for (Fixture* own : body->fixtureList_) {
            if (own->sensor_)
                continue;
            AABB box = own->ComputeAABB();
            // Joins the box at the end pose with the same box shifted back to the start. A box
            // from 10 to 11 after a travel of 4 becomes 6 to 11.
            box = AABB::Union(box, {box.Lower - travel, box.Upper - travel});
            auto consider = [&](int proxy) {
                Fixture* other = fixtureById_[proxy];
                Body* ob = other->body_;
                if (ob == body || other->sensor_)
                    return true;
                // A bullet is tested against dynamic bodies that are not bullets, so of two bodies
                // one at most is swept against the other.
                if (ob->type_ == BodyType::Dynamic && !(body->bullet_ && !ob->bullet_))
                    return true;
                if (!body->ShouldCollide(ob) || !Filter::ShouldCollide(own->filter_, other->filter_))
                    return true;
                if (!other->ComputeAABB().Overlaps(box))
                    return true; // the broad phase box is fattened
                // Candidates lie flat as own, other, own, other, which is why later loops advance
                // by two.
                ccdCandidates_.push_back(own);
                ccdCandidates_.push_back(other);
                return true;
            };
            if (body->bullet_)
                broadPhase_->Query(box, consider);
            else
                broadPhase_->QueryStill(box, consider);
        }
        if (ccdCandidates_.empty())
            continue;

        const F angleTravel = body->angle_ - body->angle0_;
        // Moves the center of mass in a straight line and turns about it, then derives the body
        // origin. Interpolating the origin would give another path when the center is off the
        // origin.
        auto poseAt = [&](F t) {
            const F angle = body->angle0_ + angleTravel * t;
            const Rotation q(angle);
            const V center = body->center0_ + travel * t;
            return PhysicsTransform(center - q.Apply(body->localCenter_), q);
        };
        Manifold scratch;
        auto touches = [&](const PhysicsTransform& xf, size_t i) {
            const Fixture* own = ccdCandidates_[i];
            const Fixture* other = ccdCandidates_[i + 1];
            // Same order as in AddPair: a circle goes second unless both are circles. The other
            // body stands at its current pose, which may already have been pulled back by this
            // loop.
            const bool ownFirst = !(own->GetType() == ShapeType::Circle && other->GetType() != ShapeType::Circle);
            if (ownFirst)
                Detail::Collide(scratch, own->GetShape(), xf, other->GetShape(), other->body_->xf_);
            else
                Detail::Collide(scratch, other->GetShape(), other->body_->xf_, own->GetShape(), xf);
            return scratch.PointCount > 0;
        };
        // Pairs already touching where the step began are the solver's business, not ours.
        const PhysicsTransform start = poseAt(F::Zero);
        // Filters in place; kept never runs ahead of i, so no unread pair is overwritten.
        size_t kept = 0;
        for (size_t i = 0; i < ccdCandidates_.size(); i += 2)
            if (!touches(start, i)) {
                ccdCandidates_[kept++] = ccdCandidates_[i];
                ccdCandidates_[kept++] = ccdCandidates_[i + 1];
            }
        ccdCandidates_.resize(kept);
        if (kept == 0)
            continue;
        auto anyTouch = [&](F t) {
            const PhysicsTransform xf = poseAt(t);
            for (size_t i = 0; i < ccdCandidates_.size(); i += 2)
                if (touches(xf, i))
                    return true;
            return false;
        };
        // Samples closer than half the body's smallest size cannot jump over anything.
        const int64_t samples = std::min<int64_t>(64, (travel.Length() / step).ToInt() + 1);
        // low is a time without touch and high one with touch once a hit is found. Zero is a valid
        // low because pairs touching at the start were dropped.
        F low = F::Zero, high = F::One;
        bool hit = false;
        for (int64_t k = 1; k <= samples; ++k) {
            const F t = F::FromInt(k) / samples;
            if (anyTouch(t)) {
                high = t;
                hit = true;
                break;
            }
            low = t;
        }
        if (!hit)
            continue;
        // Halving six times narrows the hit to a 64th of a sample gap (under a 128th of the body).
        for (int i = 0; i < 6; ++i) {
            // With 5 samples and a first touch at sample 3, the search starts between 0.4 and 0.6,
            // tries 0.5 next, and ends with a gap of 0.2 / 64.
            const F mid = (low + high) * F::Half;
            if (anyTouch(mid))
                high = mid;
            else
                low = mid;
        }
        // Uses high, the touching side, so the body stops in contact and the next narrow phase can
        // see it; low would leave a gap.
        const PhysicsTransform xf = poseAt(high);
        body->WritePose(xf, body->angle0_ + angleTravel * high);
        // The center must be recomputed to match the new pose, or it would still hold the end of
        // the full travel.
        body->center_ = xf.Apply(body->localCenter_);
    }
}

// ---------------------------------------------------------------- queries

uint64_t World::QueryStamp() const { return broadPhase_->Stamp(); }

bool World::BoxChangedSince(uint64_t stamp, const AABB& box) const { return broadPhase_->ChangedSince(stamp, box); }

void World::CollectAABB(const AABB& box, std::vector<Fixture*>& out) const
{
    out.clear();
    broadPhase_->Query(box, [&](int proxy) {
        out.push_back(fixtureById_[proxy]);
        return true;
    });
    // The broad phase reports in its own order; sorting by fixture id makes results repeatable.
    std::sort(out.begin(), out.end(), [](const Fixture* a, const Fixture* b) { return a->id_ < b->id_; });
}

void World::CollectRayHits(PhysicsVector2 p1, PhysicsVector2 p2, std::vector<RayCastHit>& out) const
{
    out.clear();
    // Leases from the fixture pool, while callers hold their hits in the other pool. An open lease
    // also makes InQuery true.
    ScratchLease<Fixture*> lease(fixtureScratch_);
    std::vector<Fixture*>& candidates = lease.Items();
    // The box around a slanted segment also catches fixtures well off the line, so each candidate
    // is then cast exactly.
    CollectAABB({V::Min(p1, p2), V::Max(p1, p2)}, candidates);
    const RayCastInput input{p1, p2, F::One};
    for (Fixture* f : candidates) {
        RayCastOutput output;
        if (!f->RayCast(output, input))
            continue;
        // The point comes from the fraction: from (0, 0) to (10, 0), a fraction of 0.25 gives
        // (2.5, 0).
        out.push_back({f, p1 + (p2 - p1) * output.Fraction, output.Normal, output.Fraction});
    }
    std::sort(out.begin(), out.end(), [](const RayCastHit& a, const RayCastHit& b) {
        return a.Fraction < b.Fraction || (a.Fraction == b.Fraction && a.HitFixture->id_ < b.HitFixture->id_);
    });
}

RayCastHit World::RayCastClosest(PhysicsVector2 p1, PhysicsVector2 p2) const
{
    ScratchLease<RayCastHit> lease(hitScratch_);
    CollectRayHits(p1, p2, lease.Items());
    // Hits are sorted by fraction, so the first that passes is the nearest. The category test is
    // for equality: a fixture with further bits set still stops the ray. With no hit, a default
    // RayCastHit is returned.
    for (const RayCastHit& hit : lease.Items())
        if (!hit.HitFixture->IsSensor() && hit.HitFixture->CategoryBits() != RayTransparentCategory)
            return hit;
    return {};
}

// ---------------------------------------------------------------- state

uint64_t World::Checksum() const
{
    uint64_t hash = 14695981039346656037ull;
    auto mix = [&](FixedNumber value) {
        const uint64_t raw = static_cast<uint64_t>(value.Raw());
        // Takes bytes by shifting, lowest first, so the result does not depend on the machine's
        // byte order. Each body feeds six values, 48 bytes.
        for (int i = 0; i < 8; ++i) {
            hash ^= (raw >> (8 * i)) & 0xFF;
            hash *= 1099511628211ull;
        }
    };
    for (const Body* b : bodyList_) {
        mix(b->xf_.P.X);
        mix(b->xf_.P.Y);
        mix(b->angle_);
        mix(b->linearVelocity_.X);
        mix(b->linearVelocity_.Y);
        mix(b->angularVelocity_);
    }
    return hash;
}

std::string World::ChecksumText() const
{
    // Sixteen digits and the terminator. Zero padding keeps the length fixed: 0xab becomes
    // 00000000000000ab. The cast matches the format where uint64_t is a plain unsigned long.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(Checksum()));
    return text;
}

void World::DrawDebugData(DebugDraw& draw) const
{
    const uint32_t flags = draw.Flags();
    if (flags & DebugDraw::Shapes) {
        for (const Body* b : bodyList_) {
            // The default is for awake dynamic bodies. Type is tested before sleep, so a sleeping
            // kinematic body keeps its own color.
            DebugColor color{0.9f, 0.7f, 0.7f, 1};
            if (b->type_ == BodyType::Static)
                color = {0.5f, 0.9f, 0.5f, 1};
            else if (b->type_ == BodyType::Kinematic)
                color = {0.5f, 0.5f, 0.9f, 1};
            else if (!b->awake_)
                color = {0.6f, 0.6f, 0.6f, 1};
            for (const Fixture* f : b->fixtureList_) {
                DebugColor c = color;
                if (f->sensor_)
                    c.A = 0.4f;
                const Shape& shape = f->GetShape();
                switch (shape.Type()) {
                case ShapeType::Circle: {
                    const auto& circle = static_cast<const CircleShape&>(shape);
                    draw.DrawSolidCircle(b->xf_.Apply(circle.Center()), circle.Radius(), b->xf_.Q.XAxis(), c);
                    break;
                }
                case ShapeType::Edge: {
                    const auto& edge = static_cast<const EdgeShape&>(shape);
                    draw.DrawSegment(b->xf_.Apply(edge.Vertex1()), b->xf_.Apply(edge.Vertex2()), c);
                    break;
                }
                case ShapeType::Polygon: {
                    const auto& polygon = static_cast<const PolygonShape&>(shape);
                    V corners[MaxPolygonVertices];
                    for (int i = 0; i < polygon.Count(); ++i)
                        corners[i] = b->xf_.Apply(polygon.Vertex(i));
                    draw.DrawSolidPolygon(corners, polygon.Count(), c);
                    break;
                }
                }
            }
        }
    }
    if (flags & DebugDraw::Joints) {
        const DebugColor color{0.5f, 0.8f, 0.8f, 1};
        for (const Joint* j : jointList_) {
            draw.DrawSegment(j->GetBodyA()->Position(), j->AnchorA(), color);
            draw.DrawSegment(j->AnchorA(), j->AnchorB(), color);
            draw.DrawSegment(j->GetBodyB()->Position(), j->AnchorB(), color);
        }
    }
    if (flags & DebugDraw::AABBs) {
        const DebugColor color{0.9f, 0.3f, 0.9f, 1};
        for (const Body* b : bodyList_)
            for (const Fixture* f : b->fixtureList_) {
                // Draws the fattened box that pair finding uses, not the tight one, so it normally
                // stands off the shape.
                const AABB box = broadPhase_->FatAABB(f->proxyId_);
                const V corners[4] = {box.Lower, {box.Upper.X, box.Lower.Y}, box.Upper, {box.Lower.X, box.Upper.Y}};
                draw.DrawPolygon(corners, 4, color);
            }
    }
    if (flags & DebugDraw::CentersOfMass)
        for (const Body* b : bodyList_)
            draw.DrawTransform({b->center_, b->xf_.Q});
    if (flags & DebugDraw::ContactPoints)
        for (const Contact* c : contacts_) {
            // World points are computed for touching contacts alone, since others have none to
            // show.
            if (!c->touching_)
                continue;
            const WorldManifold w = c->GetWorldManifold();
            for (int i = 0; i < w.PointCount; ++i)
                draw.DrawPoint(w.Points[i], 4.0f, {0.9f, 0.9f, 0.3f, 1});
        }
}

} // namespace Brenso::Physics
