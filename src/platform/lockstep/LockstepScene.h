// The simulated side of a match: the scene behaviours (in joining order), the behaviours of each
// player, the objects joining at the end of a tick, simulated time, lockstep routines and the
// physics world. A LockstepCore drives it; game code reaches it through its manager.
//
// Inside a tick: time advances by one tick length; every scene behaviour and then each player's
// behaviours get their pre-update, then likewise their update (with that player's keys readable);
// routines advance after every callback; objects created in the tick join (their start callbacks
// run) and get their first update in the next tick; bodies of destroyed objects leave; the
// physics world steps.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Template.h"
#include "platform/fixed/FixedQuaternion.h"
#include "platform/fixed/FixedVector2.h"
#include "platform/fixed/FixedVector3.h"
#include "platform/lockstep/LockstepBehaviour.h"
#include "platform/lockstep/LockstepConfig.h"
#include "platform/lockstep/LockstepPhysicsManager.h"
#include "platform/lockstep/LockstepSimulation.h"
#include "platform/lockstep/RoutineScheduler.h"
#include "platform/lockstep/TickInputs.h"

namespace Brenso::Lockstep {

class LockstepCore;

class LockstepScene : public LockstepSimulation {
public:
    explicit LockstepScene(const LockstepConfig& config, const Physics::WorldSettings& physics = {});
    ~LockstepScene() override;

    // The core whose players and ticks this scene reads (set once, before the simulation runs).
    void SetCore(LockstepCore* core) { core_ = core; }

    // ---- membership ----
    void AddSceneBehaviour(LockstepBehaviour* behaviour);
    // Every lockstep behaviour of object and its children, in pre-order.
    static std::vector<LockstepBehaviour*> BehavioursOf(Engine::GameObject& object);
    void SetOwners(const std::vector<LockstepBehaviour*>& behaviours, const LockstepPlayerInfo& owner);
    void AppendPlayerBehaviours(int playerId, const std::vector<LockstepBehaviour*>& behaviours);
    void ReplacePlayerBehaviours(int playerId, const std::vector<LockstepBehaviour*>& behaviours);
    bool HasPlayerBehaviours(int playerId) const { return byPlayer_.count(playerId) != 0; }
    // Runs OnLockstepStart (and OnLockstepStartLocalPlayer) now, routines advancing after each.
    void StartNow(const std::vector<LockstepBehaviour*>& behaviours);

    // ---- synced objects ----
    Engine::GameObject* SyncedInstantiate(const Engine::Template& source, FixedVector3 position,
                                          FixedQuaternion rotation, bool isAddBody);
    Engine::GameObject* SyncedInstantiate(const Engine::Template& source, FixedVector2 position,
                                          FixedQuaternion rotation);
    Engine::GameObject* SyncedInstantiate(const Engine::Template& source);
    // The lockstep behaviours' objects take the scale before any body is built; bodies are added.
    Engine::GameObject* SyncedInstantiate(const Engine::Template& source, FixedVector3 position,
                                          FixedQuaternion rotation, FixedVector3 scale);
    // An object already in the scene joins like an instantiation with bodies.
    void SyncedSceneObject(Engine::GameObject& object);
    // Its behaviours get no more callbacks; each of its bodies' objects is deactivated and the body
    // leaves the world before the next physics step.
    void SyncedDestroy(Engine::GameObject& object);
    // An exact pose for the root's bodies.
    struct Pose {
        FixedVector3 position;
        FixedQuaternion rotation;
    };
    // Instantiates without recording the object as joining (a player's objects join by owner);
    // at the given pose, or at the template's own without one.
    static Engine::GameObject* InstantiateOnly(const Engine::Template& source, const std::optional<Pose>& pose);
    // Adds the bodies of every collider on object and its children; with a pose, the root's bodies
    // then take it exactly (not its float copy on the transform).
    void AddBodies(Engine::GameObject& object, const std::optional<Pose>& pose = std::nullopt);

    // ---- routines ----
    // The owner defaults to the behaviour whose callback (or routine) is running.
    void StartRoutine(LockstepRoutine routine, LockstepBehaviour* owner = nullptr);
    size_t RoutineCount() const { return routines_.Count(); }

    // ---- state ----
    FixedNumber Time() const { return time_; }
    FixedNumber DeltaTime() const { return config_.deltaTime; }
    LockstepPhysicsManager& Physics() { return physics_; }
    bool InsideTick() const { return insideTick_; }
    size_t SceneBehaviourCount() const { return scene_.list.size(); }

    // ---- LockstepSimulation ----
    void OnSimulationStarted() override;
    void OnSimulationPaused() override;
    void OnSimulationUnpaused() override;
    void OnSimulationEnded() override;
    void GatherLocalInput(InputFrame& frame) override;
    std::string WorldChecksum() override;
    void OnPlayerLeft(int playerId) override;
    void SimulateTick(const TickInputs& inputs) override;

    // The scene being simulated on this thread, or null.
    static LockstepScene* Current();

private:
    using BehaviourList = std::vector<Engine::Ref<LockstepBehaviour>>;
    // A list's walk for one tick callback, kept while no member joins, leaves or turns out quiet:
    // the members that have the callback, and runs of quiet ones (whose turns only pass routines).
    struct Dispatch {
        struct Slot {
            LockstepBehaviour* behaviour; // null: a run of quiet members
            std::uint32_t index;          // in the list; for a run, its first entry in quiet
            std::uint32_t quietCount;
        };
        std::vector<Slot> slots;
        std::vector<std::uint32_t> quiet; // list indices of the quiet members
        std::uint64_t membership = ~std::uint64_t{0};
        std::uint64_t departures = ~std::uint64_t{0};
    };
    struct Members {
        BehaviourList list;
        Dispatch preUpdate;
        Dispatch update;
    };

    // Calls fn on the behaviour, which it records as calling.
    template <class Fn> void Invoke(LockstepBehaviour& behaviour, Fn&& fn);
    // Calls fn on a behaviour still in the simulation, then passes routines.
    template <class Fn> void Call(LockstepBehaviour* behaviour, Fn&& fn);
    // Call for a member of a kept walk, which is in the simulation while the walk stands: nobody
    // left since it was checked. Whether it still stands after the call and the routines.
    template <class Fn> bool CallKept(LockstepBehaviour& behaviour, Fn&& fn, const Dispatch& dispatch);
    template <class Fn> void ForEach(BehaviourList& list, Fn&& fn, const InputFrame* keys = nullptr);
    template <class Fn> void ForEveryone(Fn&& fn, const TickInputs* inputs = nullptr);
    // A tick callback over one list, as ForEach would call it, through the list's dispatch.
    template <class Fn>
    void TickEach(Members& members, LockstepBehaviour::Quiet callback, Fn&& fn, const InputFrame* keys);
    template <class Fn> void TickEveryone(LockstepBehaviour::Quiet callback, Fn&& fn, const TickInputs& inputs);
    // ForEach's walk from index on, count fixed when the walk began; quiet members only pass.
    template <class Fn>
    void WalkFrom(BehaviourList& list, size_t index, size_t count, LockstepBehaviour::Quiet callback, Fn&& fn);
    void Rebuild(const BehaviourList& list, Dispatch& dispatch, LockstepBehaviour::Quiet callback,
                 std::uint64_t departures) const;
    void JoinPending();
    void Compact();
    void Record(Engine::GameObject& object);
    LockstepPlayerInfo LocalPlayer() const;
    int LocalPlayerId() const; // without copying the name
    int PlayerCount() const;

    LockstepConfig config_;
    LockstepPhysicsManager physics_;
    RoutineScheduler routines_;
    LockstepCore* core_ = nullptr;
    Members scene_;
    std::map<int, Members> byPlayer_;
    BehaviourList joining_;
    // Grows whenever a list gains or loses members or a member turns out quiet.
    std::uint64_t membership_ = 0;
    // Compact found nothing to drop at these counts.
    std::uint64_t compactedMembership_ = ~std::uint64_t{0};
    std::uint64_t compactedDepartures_ = ~std::uint64_t{0};
    FixedNumber time_;
    bool started_ = false;
    bool insideTick_ = false;
    LockstepBehaviour* calling_ = nullptr;
};

} // namespace Brenso::Lockstep
