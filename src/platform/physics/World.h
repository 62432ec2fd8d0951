// World: owns bodies, joints and contacts and steps them. Everything it iterates follows
// creation order, never addresses or hash order, so two devices stepping the same calls get
// the same bits. Bodies and joints removed during a step leave at its end; removed inside a
// query callback, they leave before the next step (the query's fixtures stay valid).
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/physics/AABB.h"
#include "platform/physics/Body.h"
#include "platform/physics/Contact.h"
#include "platform/physics/DebugDraw.h"
#include "platform/physics/JointFactory.h"
#include "platform/physics/RayCast.h"
#include "platform/physics/StepProfile.h"
#include "platform/physics/WorldSettings.h"

namespace Brenso::Physics {

class BroadPhase;
class Island;

class World {
public:
    explicit World(const WorldSettings& settings = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // ---- bodies and joints ----
    Body* CreateBody(const BodyDef& def);
    // Also removes its fixtures, contacts and joints.
    void DestroyBody(Body* body);
    // Refused: a missing body, both ends on one body, a body of another world, a bad value.
    Result<RevoluteJoint*> CreateJoint(const RevoluteJointDef& def);
    Result<PrismaticJoint*> CreateJoint(const PrismaticJointDef& def);
    Result<DistanceJoint*> CreateJoint(const DistanceJointDef& def);
    Result<PulleyJoint*> CreateJoint(const PulleyJointDef& def);
    Result<WeldJoint*> CreateJoint(const WeldJointDef& def);
    Result<RopeJoint*> CreateJoint(const RopeJointDef& def);
    void DestroyJoint(Joint* joint);

    const std::vector<Body*>& Bodies() const { return bodyList_; }
    const std::vector<Joint*>& Joints() const { return jointList_; }
    // Every contact, oldest first.
    const std::vector<Contact*>& Contacts() const { return contacts_; }

    // ---- stepping ----
    void Step(FixedNumber dt);
    void Step(FixedNumber dt, int velocityIterations, int positionIterations);
    bool IsLocked() const { return locked_; }
    // Phase times of the last step; all zero unless built with BRENSO_PHYSICS_PROFILE.
    const StepProfile& LastStepProfile() const { return profile_; }
    bool InQuery() const { return fixtureScratch_.inUse > 0 || hitScratch_.inUse > 0; }

    const WorldSettings& Settings() const { return settings_; }
    void SetSettings(const WorldSettings& settings) { settings_ = settings; }
    PhysicsVector2 Gravity() const { return settings_.Gravity; }
    void SetGravity(PhysicsVector2 gravity) { settings_.Gravity = gravity; }

    // ---- queries ----
    // Every fixture whose broad-phase box overlaps box, in fixture creation order. The callback
    // returns false to stop.
    template <typename Callback> void QueryAABB(const AABB& box, Callback&& callback) const
    {
        ScratchLease<Fixture*> found(fixtureScratch_);
        CollectAABB(box, found.Items());
        for (Fixture* fixture : found.Items())
            if (!callback(fixture))
                break;
    }
    void QueryAABB(const AABB& box, std::vector<Fixture*>& out) const { CollectAABB(box, out); }
    // Every fixture hit by the segment p1 -> p2 in order of distance (ties by creation order);
    // the callback gets (fixture, point, normal, fraction) and returns false to stop.
    template <typename Callback> void RayCast(PhysicsVector2 p1, PhysicsVector2 p2, Callback&& callback) const
    {
        ScratchLease<RayCastHit> hits(hitScratch_);
        CollectRayHits(p1, p2, hits.Items());
        for (const RayCastHit& hit : hits.Items())
            if (!callback(hit.HitFixture, hit.Point, hit.Normal, hit.Fraction))
                break;
    }
    // Nearest hit of p1 -> p2, passing through sensors and fixtures whose category is exactly
    // RayTransparentCategory. A segment starting inside or on a fixture does not hit it there.
    RayCastHit RayCastClosest(PhysicsVector2 p1, PhysicsVector2 p2) const;
    // Changes whenever a broad-phase box is added, removed or refitted, or a fixture's filter or
    // sensor flag changes; never the same in two worlds of one process. While it holds, a box
    // query finds the same fixtures, and they are sensors and of the categories they were. A body
    // that moves within its fattened boxes does not change it: poses are for the caller to check.
    uint64_t QueryStamp() const;
    // False only when no such change since `stamp`, a query stamp of this world, touched `box`:
    // a query of the box then finds what it found at that stamp. Only recent changes are kept:
    // for an older stamp, as any of a world built before this one, it is true.
    bool BoxChangedSince(uint64_t stamp, const AABB& box) const;

    // ---- state ----
    // FNV-1a-64 over every body's raw position, angle and velocities in creation order.
    uint64_t Checksum() const;
    // The checksum as 16 lower-case hex digits.
    std::string ChecksumText() const;
    void DrawDebugData(DebugDraw& draw) const;

private:
    friend class Body;
    friend class Fixture;
    friend class Joint;
    friend class Contact;

    template <typename JointT, typename Def> Result<JointT*> AddJoint(const Def& def);
    Result<bool> CheckJointBodies(const Body* a, const Body* b) const;
    void CollectAABB(const AABB& box, std::vector<Fixture*>& out) const;
    void CollectRayHits(PhysicsVector2 p1, PhysicsVector2 p2, std::vector<RayCastHit>& out) const;
    // Reused result lists; a query made from inside another query's callback takes the next
    // list, so the outer one is never overwritten while it is walked.
    template <typename T> struct ScratchPool {
        std::deque<std::vector<T>> lists;
        size_t inUse = 0;
    };
    template <typename T> class ScratchLease {
    public:
        explicit ScratchLease(ScratchPool<T>& pool) : pool_(pool)
        {
            if (pool_.lists.size() == pool_.inUse)
                pool_.lists.emplace_back();
            items_ = &pool_.lists[pool_.inUse++];
        }
        ~ScratchLease() { --pool_.inUse; }
        ScratchLease(const ScratchLease&) = delete;
        ScratchLease& operator=(const ScratchLease&) = delete;
        std::vector<T>& Items() { return *items_; }

    private:
        ScratchPool<T>& pool_;
        std::vector<T>* items_;
    };

    void CreateProxies(Fixture* fixture);
    void DestroyProxies(Fixture* fixture);
    void MoveProxy(Fixture* fixture, const AABB& tight, PhysicsVector2 displacement);
    void FindNewContacts();
    void AddPair(Fixture* a, Fixture* b);
    void Collide();
    void DestroyContact(Contact* contact);
    void CompactContacts();
    void Solve(FixedNumber dt, int velocityIterations, int positionIterations);
    void SolveContinuous();
    void FlushPendingRemovals();
    void RemoveBodyNow(Body* body);
    void RemoveJointNow(Joint* joint);
    void MarkPairForRefilter(Body* a, Body* b);

    WorldSettings settings_;
    std::vector<std::unique_ptr<Body>> bodies_;
    std::vector<Body*> bodyList_;
    std::vector<std::unique_ptr<Joint>> joints_;
    std::vector<Joint*> jointList_;
    std::vector<Contact*> contacts_;
    std::vector<std::unique_ptr<Contact>> contactPool_;
    std::vector<Contact*> freeContacts_;
    std::unique_ptr<BroadPhase> broadPhase_;
    std::unique_ptr<Island> island_;
    std::vector<Body*> pendingBodies_;
    std::vector<Joint*> pendingJoints_;
    std::vector<Fixture*> fixtureById_; // proxy id -> fixture
    std::vector<Body*> solvedBodies_;
    std::vector<Body*> islandStack_;
    std::vector<Fixture*> ccdCandidates_;
    uint32_t nextBodyId_ = 0, nextJointId_ = 0, nextFixtureId_ = 0;
    uint64_t nextContactSequence_ = 0;
    bool locked_ = false;
    bool newFixtures_ = false;
    bool contactsDirty_ = false;
    StepProfile profile_;
    mutable ScratchPool<Fixture*> fixtureScratch_;
    mutable ScratchPool<RayCastHit> hitScratch_;
};

} // namespace Brenso::Physics
