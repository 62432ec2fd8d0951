// The lockstep physics world and its body bookkeeping.
#include "platform/lockstep/LockstepPhysicsManager.h"

#include <algorithm>
#include <chrono>

#include "platform/lockstep/LockstepLog.h"

namespace Brenso::Lockstep {

namespace {
// Owns the physics world of a match and maps its bodies back to scene objects. AddBody has a
// collider build its body and records the owner, while RemoveBody merely queues a body, which
// stays in the world until Step or an explicit flush. A per-thread pointer names the manager in
// force; the constructor sets it and Scope swaps it for a time.
thread_local LockstepPhysicsManager* current = nullptr;
} // namespace

LockstepPhysicsManager::LockstepPhysicsManager(const Physics::WorldSettings& settings) : world_(settings)
{
    current = this;
}

LockstepPhysicsManager::~LockstepPhysicsManager()
{
    // Leaves the pointer alone when another manager has taken it over.
    if (current == this)
        current = nullptr;
}

LockstepPhysicsManager* LockstepPhysicsManager::Current() { return current; }

LockstepPhysicsManager::Scope::Scope(LockstepPhysicsManager* manager) : previous_(current) { current = manager; }
LockstepPhysicsManager::Scope::~Scope() { current = previous_; }

void LockstepPhysicsManager::AddBody(LockstepCollider* collider)
{
    if (!collider) {
        LockstepLog::Console("You have a 3D object but your Physics 3D is disabled.");
        return;
    }
    Engine::GameObject& object = collider->ColliderObject();
    if (Physics::Body* body = collider->LockstepBody()) {
        LockstepLog::Trace("Already added " + object.Name() + ": " + body->Describe());
    } else {
        // Makes Current() answer with this manager while the body is built.
        Scope scope(this);
        collider->BuildLockstepBody(world_);
        if (Physics::Body* built = collider->LockstepBody())
            LockstepLog::Trace("AddBody: " + built->Describe());
    }
    // Asked again because the build can leave the collider without a body, and then there is
    // nothing to record.
    if (Physics::Body* body = collider->LockstepBody())
        objects_[body] = Engine::MakeRef(&object);
}

void LockstepPhysicsManager::RemoveBody(Physics::Body* body)
{
    // A second request for a waiting body is dropped, since the flush would otherwise destroy it
    // twice.
    if (!body || std::find(pendingRemovals_.begin(), pendingRemovals_.end(), body) != pendingRemovals_.end())
        return;
    pendingRemovals_.push_back(body);
}

void LockstepPhysicsManager::FlushRemovals()
{
    for (Physics::Body* body : pendingRemovals_) {
        // The map is keyed by address, so a stale entry could give a later body at the same
        // address the wrong object.
        objects_.erase(body);
        world_.DestroyBody(body);
    }
    pendingRemovals_.clear();
}

void LockstepPhysicsManager::Step(FixedNumber dt)
{
    FlushRemovals();
    // Taken after the flush, so the total counts the world step alone.
    const auto start = std::chrono::steady_clock::now();
    world_.Step(dt);
    stepSeconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

Engine::GameObject* LockstepPhysicsManager::ObjectOf(const Physics::Body* body) const
{
    auto it = objects_.find(body);
    return it == objects_.end() ? nullptr : it->second.Get();
}

} // namespace Brenso::Lockstep
