// The physics world of a match: bodies enter through AddBody (or a collider's own build into
// World()), leave through RemoveBody, which waits until the tick is about to step, and the world
// steps once per tick, last. Keeps which scene object each body belongs to.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/lockstep/LockstepCollider.h"
#include "platform/physics/World.h"

namespace Brenso::Lockstep {

class LockstepPhysicsManager {
public:
    explicit LockstepPhysicsManager(const Physics::WorldSettings& settings = {});
    ~LockstepPhysicsManager();
    LockstepPhysicsManager(const LockstepPhysicsManager&) = delete;
    LockstepPhysicsManager& operator=(const LockstepPhysicsManager&) = delete;

    Physics::World& World() { return world_; }
    const Physics::World& World() const { return world_; }

    // Builds the collider's body once; a body already built is only recorded again.
    void AddBody(LockstepCollider* collider);
    // The body leaves the world right before the next step, never in the middle of a tick.
    void RemoveBody(Physics::Body* body);
    // Removes what waits for removal, then steps.
    void Step(FixedNumber dt);
    // Wall-clock seconds spent in world steps so far (benchmarks weigh a tick against its physics).
    double StepSeconds() const { return stepSeconds_; }
    void FlushRemovals();

    // The scene object a body was added for; null when unknown or destroyed.
    Engine::GameObject* ObjectOf(const Physics::Body* body) const;
    std::string ChecksumText() const { return world_.ChecksumText(); }

    // The manager of the match being simulated on this thread (the latest made when none runs).
    static LockstepPhysicsManager* Current();
    class Scope {
    public:
        explicit Scope(LockstepPhysicsManager* manager);
        ~Scope();

    private:
        LockstepPhysicsManager* previous_;
    };

private:
    Physics::World world_;
    std::unordered_map<const Physics::Body*, Engine::Ref<Engine::GameObject>> objects_;
    std::vector<Physics::Body*> pendingRemovals_;
    double stepSeconds_ = 0;
};

} // namespace Brenso::Lockstep
