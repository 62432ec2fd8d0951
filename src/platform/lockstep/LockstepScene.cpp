// The simulated side of a match.
#include "platform/lockstep/LockstepScene.h"

#include <algorithm>

#include "platform/lockstep/LockstepCollider.h"
#include "platform/lockstep/LockstepCore.h"
#include "platform/lockstep/LockstepInput.h"
#include "platform/lockstep/LockstepLog.h"

namespace Brenso::Lockstep {

namespace {
// Runs the callbacks of a match's behaviours and takes synced objects into the simulation and out
// of it. Behaviours sit in one scene list and one list per player, and their callbacks run under a
// SceneScope, so that code inside them can find the scene and its physics. SimulateTick moves the
// time on, walks the lists for both updates, lets new objects join, drops gone members and steps
// the physics last. Routines are passed between the callbacks. A membership counter and a
// departures counter tell when the walks kept over the lists are stale.
thread_local LockstepScene* currentScene = nullptr;

// Makes a scene (and its physics) current for the duration of a callback or a tick.
class SceneScope {
public:
    // Scopes nest: each remembers the scene it found and puts it back, so a SyncedInstantiate made
    // from a callback leaves the outer scene current afterwards.
    explicit SceneScope(LockstepScene* scene) : previous_(currentScene), physics_(&scene->Physics())
    {
        currentScene = scene;
    }
    ~SceneScope() { currentScene = previous_; }

private:
    LockstepScene* previous_;
    LockstepPhysicsManager::Scope physics_;
};

// The engine's floats can round, so a value that has passed through here is no longer exact.
// AddBodies gives bodies the fixed-point pose instead.
Engine::Vector3 ToEngine(FixedVector3 v) { return {v.X.ToFloat(), v.Y.ToFloat(), v.Z.ToFloat()}; }
Engine::Quaternion ToEngine(const FixedQuaternion& q)
{
    return {q.X.ToFloat(), q.Y.ToFloat(), q.Z.ToFloat(), q.W.ToFloat()};
}
} // namespace

LockstepScene* LockstepScene::Current() { return currentScene; }

LockstepScene::LockstepScene(const LockstepConfig& config, const Physics::WorldSettings& physics)
    : config_(config.Sanitized()), physics_(physics)
{}

LockstepScene::~LockstepScene()
{
    // Otherwise Current() would go on returning a pointer to the destroyed scene.
    if (currentScene == this)
        currentScene = nullptr;
}

// Without a core the scene acts as a match of one: a default player with id 0 and a player count
// of 1.
LockstepPlayerInfo LockstepScene::LocalPlayer() const { return core_ ? core_->LocalPlayer() : LockstepPlayerInfo{}; }
int LockstepScene::LocalPlayerId() const { return core_ ? core_->LocalPlayer().id : LockstepPlayerInfo{}.id; }
int LockstepScene::PlayerCount() const { return core_ ? static_cast<int>(core_->Players().size()) : 1; }

// ---- membership ----

std::vector<LockstepBehaviour*> LockstepScene::BehavioursOf(Engine::GameObject& object)
{
    return object.GetComponentsInChildren<LockstepBehaviour>(true);
}

void LockstepScene::AddSceneBehaviour(LockstepBehaviour* behaviour)
{
    if (behaviour) {
        scene_.list.push_back(Engine::MakeRef(behaviour));
        // Every change to a list has to move this counter: the kept walks compare it with the
        // value they were built for and are rebuilt when it differs.
        ++membership_;
    }
}

void LockstepScene::SetOwners(const std::vector<LockstepBehaviour*>& behaviours, const LockstepPlayerInfo& owner)
{
    const LockstepPlayerInfo local = LocalPlayer();
    const int count = PlayerCount();
    for (LockstepBehaviour* b : behaviours)
        b->SetOwners(owner, local, count);
}

void LockstepScene::AppendPlayerBehaviours(int playerId, const std::vector<LockstepBehaviour*>& behaviours)
{
    // The lookup creates the player's entry on first use, so a player needs no registration
    // beforehand.
    BehaviourList& list = byPlayer_[playerId].list;
    for (LockstepBehaviour* b : behaviours)
        list.push_back(Engine::MakeRef(b));
    ++membership_;
}

void LockstepScene::ReplacePlayerBehaviours(int playerId, const std::vector<LockstepBehaviour*>& behaviours)
{
    BehaviourList fresh;
    for (LockstepBehaviour* b : behaviours)
        fresh.push_back(Engine::MakeRef(b));
    byPlayer_[playerId].list = std::move(fresh);
    ++membership_;
}

// ---- callbacks ----

// Inlined into the walks: a call per member per callback, too small to pay for its own frame.
template <class Fn> [[gnu::always_inline]] inline void LockstepScene::Invoke(LockstepBehaviour& behaviour, Fn&& fn)
{
    LockstepBehaviour* previous = calling_;
    // StartRoutine reads this to find the owner of a routine started without one. The previous
    // value is put back afterwards, so a nested call does not lose the outer one.
    calling_ = &behaviour;
    try {
        // A std::exception ends only this behaviour's callback; it is logged and the walk goes on
        // with the next member.
        fn(behaviour);
    } catch (const std::exception& error) {
        LockstepLog::Console("Lockstep callback of " + behaviour.Name() + " failed: " + error.what());
    }
    calling_ = previous;
}

// One member's turn: the callback, then a pass of the routines, so routines run between members
// and not in one block at the end. A member that is null or has left gets neither.
template <class Fn> [[gnu::always_inline]] inline void LockstepScene::Call(LockstepBehaviour* behaviour, Fn&& fn)
{
    if (!behaviour || !behaviour->InLockstep())
        return;
    Invoke(*behaviour, fn);
    // Routine owners are behaviours: one can only have gone when the departures count moved.
    routines_.Pass(time_, LockstepBehaviour::Departures());
}

// Like Call, but for a member that Rebuild has already checked, so the null and InLockstep tests
// are left out. Gives false once the callback or a routine has changed the membership or the
// departures, because the slots after this one may then be stale.
template <class Fn>
[[gnu::always_inline]] inline bool LockstepScene::CallKept(LockstepBehaviour& behaviour, Fn&& fn,
                                                           const Dispatch& dispatch)
{
    Invoke(behaviour, fn);
    // The count read for the routines is still the count after them when they had nothing to do.
    std::uint64_t departures = LockstepBehaviour::Departures();
    if (!routines_.NothingToPass(time_, departures)) {
        routines_.Pass(time_, departures);
        departures = LockstepBehaviour::Departures();
    }
    return membership_ == dispatch.membership && departures == dispatch.departures;
}

template <class Fn> void LockstepScene::ForEach(BehaviourList& list, Fn&& fn, const InputFrame* keys)
{
    // The recording side is null, so SetKey does nothing in these callbacks.
    LockstepInput::Scope input(nullptr, keys);
    // Members added meanwhile wait for the next pass over the list; removals are deferred.
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i)
        Call(list[i].Get(), fn);
}

// Scene behaviours belong to no player and get no keys; without inputs nobody does, and GetKey is
// then false.
template <class Fn> void LockstepScene::ForEveryone(Fn&& fn, const TickInputs* inputs)
{
    ForEach(scene_.list, fn);
    for (auto& [playerId, members] : byPlayer_)
        ForEach(members.list, fn, inputs ? &inputs->Of(playerId) : nullptr);
}

// Does the work of ForEach through slots kept between ticks, so that members quiet for this
// callback cost next to nothing. When somebody joins or leaves during the walk, WalkFrom finishes
// it on the list itself, starting behind the member just handled.
template <class Fn>
void LockstepScene::TickEach(Members& members, LockstepBehaviour::Quiet callback, Fn&& fn, const InputFrame* keys)
{
    LockstepInput::Scope input(nullptr, keys);
    BehaviourList& list = members.list;
    Dispatch& dispatch = callback == LockstepBehaviour::QuietPreUpdate ? members.preUpdate : members.update;
    const size_t count = list.size();
    const std::uint64_t departures = LockstepBehaviour::Departures();
    if (dispatch.membership != membership_ || dispatch.departures != departures)
        Rebuild(list, dispatch, callback, departures);
    // While nobody joins or leaves, the kept walk is the list's: once somebody does, the rest of
    // the list is walked as it stands.
    auto unchanged = [&] {
        return membership_ == dispatch.membership && LockstepBehaviour::Departures() == departures;
    };
    for (const Dispatch::Slot& slot : dispatch.slots) {
        if (slot.behaviour) {
            if (!CallKept(*slot.behaviour, fn, dispatch))
                return WalkFrom(list, slot.index + 1, count, callback, fn);
            // The member is quiet from now on. Moving the counter makes the next walk rebuild its
            // slots, with this member in a quiet run; the current walk changes over to WalkFrom
            // after the next call or pass.
            if (slot.behaviour->IsQuiet(callback))
                ++membership_;
            continue;
        }
        // Quiet turns pass routines only: once a pass has nothing to do, neither has the rest.
        for (std::uint32_t k = 0; k < slot.quietCount && !routines_.NothingToPass(time_, departures); ++k) {
            // A quiet member's turn is the routine pass without the callback, so routines advance
            // at the same points as if it had been called.
            routines_.Pass(time_, departures);
            // `slot.index + k` is a place in dispatch.quiet, and the entry there is the member's
            // index in the list itself.
            if (!unchanged())
                return WalkFrom(list, dispatch.quiet[slot.index + k] + 1, count, callback, fn);
        }
    }
}

// Checks each member afresh, up to the count taken when the walk began, so newcomers wait. The
// second bound covers a list that ReplacePlayerBehaviours made shorter during a callback.
template <class Fn>
void LockstepScene::WalkFrom(BehaviourList& list, size_t index, size_t count, LockstepBehaviour::Quiet callback,
                             Fn&& fn)
{
    for (size_t i = index; i < count && i < list.size(); ++i) {
        LockstepBehaviour* b = list[i].Get();
        if (!b || !b->InLockstep())
            continue;
        if (b->IsQuiet(callback))
            routines_.Pass(time_, LockstepBehaviour::Departures());
        else
            Call(b, fn);
    }
}

// Makes one slot for each member to call and one for each run of quiet members. `index` is a
// called member's place in the list, but for a run it is where the run begins in dispatch.quiet.
// With A to call, B and C quiet and D to call, the slots are {A, 0, 0}, {null, 0, 2}, {D, 3, 0}
// and quiet holds 1, 2.
void LockstepScene::Rebuild(const BehaviourList& list, Dispatch& dispatch, LockstepBehaviour::Quiet callback,
                            std::uint64_t departures) const
{
    dispatch.slots.clear();
    dispatch.quiet.clear();
    for (size_t i = 0; i < list.size(); ++i) {
        LockstepBehaviour* b = list[i].Get();
        if (!b || !b->InLockstep())
            continue; // gone members get no turn at all
        const auto index = static_cast<std::uint32_t>(i);
        if (!b->IsQuiet(callback)) {
            dispatch.slots.push_back({b, index, 0});
            continue;
        }
        // Opens a run unless the last slot already is one. A gone member was skipped above and
        // does not split a run.
        if (dispatch.slots.empty() || dispatch.slots.back().behaviour)
            dispatch.slots.push_back({nullptr, static_cast<std::uint32_t>(dispatch.quiet.size()), 0});
        dispatch.quiet.push_back(index);
        ++dispatch.slots.back().quietCount;
    }
    dispatch.membership = membership_;
    dispatch.departures = departures;
}

template <class Fn>
void LockstepScene::TickEveryone(LockstepBehaviour::Quiet callback, Fn&& fn, const TickInputs& inputs)
{
    TickEach(scene_, callback, fn, nullptr);
    for (auto& [playerId, members] : byPlayer_)
        TickEach(members, callback, fn, &inputs.Of(playerId));
}

void LockstepScene::StartNow(const std::vector<LockstepBehaviour*>& behaviours)
{
    SceneScope scope(this);
    for (LockstepBehaviour* b : behaviours) {
        Call(b, [](LockstepBehaviour& x) { x.OnLockstepStart(); });
        if (b->IsLocalOwner())
            Call(b, [](LockstepBehaviour& x) { x.OnLockstepStartLocalPlayer(); });
    }
}

// Recorded objects move into the scene list first, so they get their start here and not again in
// JoinPending. The players' behaviours follow, and those of the local player get their second
// callback right after the first.
void LockstepScene::OnSimulationStarted()
{
    SceneScope scope(this);
    started_ = true;
    // Objects recorded before the start join with the scene.
    for (auto& ref : joining_)
        if (ref)
            scene_.list.push_back(ref);
    joining_.clear();
    ++membership_;
    auto start = [](LockstepBehaviour& b) { b.OnLockstepStart(); };
    ForEach(scene_.list, start);
    for (auto& [playerId, members] : byPlayer_) {
        BehaviourList& list = members.list;
        const size_t count = list.size();
        for (size_t i = 0; i < count; ++i) {
            LockstepBehaviour* b = list[i].Get();
            Call(b, start);
            if (b && b->IsLocalOwner())
                Call(b, [](LockstepBehaviour& x) { x.OnLockstepStartLocalPlayer(); });
        }
    }
}

void LockstepScene::OnSimulationPaused()
{
    SceneScope scope(this);
    ForEveryone([](LockstepBehaviour& b) { b.OnLockstepPaused(); });
}

void LockstepScene::OnSimulationUnpaused()
{
    SceneScope scope(this);
    ForEveryone([](LockstepBehaviour& b) { b.OnLockstepUnpaused(); });
}

void LockstepScene::OnSimulationEnded()
{
    SceneScope scope(this);
    ForEveryone([](LockstepBehaviour& b) { b.OnLockstepEnded(); });
}

void LockstepScene::GatherLocalInput(InputFrame& frame)
{
    SceneScope scope(this);
    auto it = byPlayer_.find(LocalPlayerId());
    if (it == byPlayer_.end())
        return;
    // Recording is on and reading is off: SetKey writes into the frame, while GetKey is false
    // during OnLockstepInput.
    LockstepInput::Scope input(&frame, nullptr);
    BehaviourList& list = it->second.list;
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i)
        if (LockstepBehaviour* b = list[i].Get(); b && b->InLockstep()) {
            LockstepBehaviour* previous = calling_;
            calling_ = b;
            // Unlike in Call, no routine pass follows, so gathering input does not move routines.
            b->OnLockstepInput();
            calling_ = previous;
        }
}

std::string LockstepScene::WorldChecksum() { return physics_.ChecksumText(); }

void LockstepScene::OnPlayerLeft(int playerId)
{
    SceneScope scope(this);
    // The player's behaviours and bodies go with it.
    if (auto it = byPlayer_.find(playerId); it != byPlayer_.end()) {
        for (auto& ref : it->second.list)
            if (LockstepBehaviour* b = ref.Get())
                SyncedDestroy(b->GetGameObject());
        // Erased before the callbacks below, so the leaving player's own behaviours are not told
        // of their departure.
        byPlayer_.erase(it);
        ++membership_;
    }
    ForEveryone([playerId](LockstepBehaviour& b) { b.OnLockstepPlayerLeft(playerId); });
}

// The order is part of the result and has to be the same on all devices: every pre-update comes
// before the first update, and physics steps last.
void LockstepScene::SimulateTick(const TickInputs& inputs)
{
    SceneScope scope(this);
    // While this is set, SyncedDestroy leaves bodies queued, and Step takes them out before
    // stepping.
    insideTick_ = true;
    // Moved first, so routines passed during this tick already see its time.
    time_ += config_.deltaTime;
    TickEveryone(
        LockstepBehaviour::QuietPreUpdate, [](LockstepBehaviour& b) { b.OnLockstepPreUpdate(); }, inputs);
    TickEveryone(
        LockstepBehaviour::QuietUpdate, [](LockstepBehaviour& b) { b.OnLockstepUpdate(); }, inputs);
    // Objects made during this tick get their start now and their first pre-update in the next
    // tick.
    JoinPending();
    // Waits until the walks are over, because erasing shifts the indices they go by.
    Compact();
    physics_.Step(config_.deltaTime);
    insideTick_ = false;
}

void LockstepScene::JoinPending()
{
    // Start callbacks may create objects in turn; they join in this same pass.
    for (int round = 0; !joining_.empty() && round < 64; ++round) {
        // Moved out because start callbacks append to joining_ while the batch is walked. A
        // moved-from vector need not be empty, hence the clear().
        BehaviourList batch = std::move(joining_);
        joining_.clear();
        for (auto& ref : batch)
            if (ref && ref->InLockstep())
                scene_.list.push_back(ref);
        ++membership_;
        for (auto& ref : batch)
            StartNow({ref.Get()});
    }
}

void LockstepScene::Compact()
{
    // A member can only have gone when a departure was counted or the lists changed.
    const std::uint64_t departures = LockstepBehaviour::Departures();
    if (departures == compactedDepartures_ && membership_ == compactedMembership_)
        return;
    auto gone = [](const Engine::Ref<LockstepBehaviour>& ref) { return !ref || !ref->InLockstep(); };
    auto compact = [&](BehaviourList& list) {
        if (const auto from = std::remove_if(list.begin(), list.end(), gone); from != list.end()) {
            list.erase(from, list.end());
            ++membership_;
        }
    };
    compact(scene_.list);
    for (auto& [playerId, members] : byPlayer_)
        compact(members.list);
    compactedDepartures_ = departures;
    // Read after compacting, which may itself have moved the counter; the older value would cause
    // a needless scan in the next tick.
    compactedMembership_ = membership_;
}

// ---- synced objects ----

void LockstepScene::Record(Engine::GameObject& object)
{
    // Only queues them: they enter the scene list in JoinPending or, before the match has begun,
    // in OnSimulationStarted.
    for (LockstepBehaviour* b : BehavioursOf(object))
        joining_.push_back(Engine::MakeRef(b));
}

void LockstepScene::AddBodies(Engine::GameObject& object, const std::optional<Pose>& pose)
{
    SceneScope scope(this);
    // Bodies are added at once although the behaviours still wait to join, so an object made in a
    // tick takes part in that tick's physics step.
    for (LockstepCollider* collider : object.GetComponentsInChildren<LockstepCollider>(true))
        physics_.AddBody(collider);
    if (!pose)
        return;
    // The pose goes to colliders on the object itself, not to those of its children. Bodies are
    // planar: X, Y and the angle about Z are used, and the position's Z is not.
    for (LockstepCollider* collider : object.GetComponents<LockstepCollider>())
        if (Physics::Body* body = collider->LockstepBody())
            body->SetTransform(Physics::PhysicsVector2{pose->position.X, pose->position.Y},
                               pose->rotation.AngleAboutZ());
}

Engine::GameObject* LockstepScene::InstantiateOnly(const Engine::Template& source, const std::optional<Pose>& pose)
{
    Engine::GameObject* object = pose ? Engine::Instantiate(source, ToEngine(pose->position), ToEngine(pose->rotation))
                                      : Engine::Instantiate(source);
    if (object)
        LockstepLog::Trace("SyncedInstantiate " + object->Name() +
                           (pose ? " at " + pose->position.ToString() : std::string()));
    return object;
}

Engine::GameObject* LockstepScene::SyncedInstantiate(const Engine::Template& source, FixedVector3 position,
                                                     FixedQuaternion rotation, bool isAddBody)
{
    SceneScope scope(this);
    Engine::GameObject* object = InstantiateOnly(source, Pose{position, rotation});
    if (!object)
        return nullptr;
    Record(*object);
    // Without isAddBody the behaviours still join, but no body is built here.
    if (isAddBody)
        AddBodies(*object, Pose{position, rotation});
    return object;
}

Engine::GameObject* LockstepScene::SyncedInstantiate(const Engine::Template& source, FixedVector2 position,
                                                     FixedQuaternion rotation)
{
    return SyncedInstantiate(source, FixedVector3(position, FixedNumber::Zero), rotation, true);
}

Engine::GameObject* LockstepScene::SyncedInstantiate(const Engine::Template& source)
{
    SceneScope scope(this);
    Engine::GameObject* object = InstantiateOnly(source, std::nullopt);
    if (!object)
        return nullptr;
    Record(*object);
    AddBodies(*object);
    return object;
}

Engine::GameObject* LockstepScene::SyncedInstantiate(const Engine::Template& source, FixedVector3 position,
                                                     FixedQuaternion rotation, FixedVector3 scale)
{
    SceneScope scope(this);
    Engine::GameObject* object = InstantiateOnly(source, Pose{position, rotation});
    if (!object)
        return nullptr;
    for (LockstepBehaviour* b : BehavioursOf(*object))
        b->GetTransform().SetLocalScale(ToEngine(scale));
    Record(*object);
    AddBodies(*object, Pose{position, rotation});
    return object;
}

void LockstepScene::SyncedSceneObject(Engine::GameObject& object)
{
    LockstepLog::Trace("SyncedSceneObject " + object.Name());
    Record(object);
    AddBodies(object);
}

void LockstepScene::SyncedDestroy(Engine::GameObject& object)
{
    // Behaviours leave and their routines stop at once, even in the middle of a walk; their list
    // entries are left in place for Compact, so indices hold.
    for (LockstepBehaviour* b : BehavioursOf(object)) {
        b->LeaveLockstep();
        routines_.StopOwnedBy(b);
    }
    for (LockstepCollider* collider : object.GetComponentsInChildren<LockstepCollider>(true)) {
        Physics::Body* body = collider->LockstepBody();
        Engine::GameObject& owner = collider->ColliderObject();
        LockstepLog::Trace("SyncedDestroy " + owner.Name() + (body ? ": " + body->Describe() : std::string()));
        owner.SetActive(false);
        if (body)
            physics_.RemoveBody(body);
    }
    // Outside a tick no step is coming up to take the bodies out, so they go at once.
    if (!insideTick_)
        physics_.FlushRemovals();
}

// ---- routines ----

void LockstepScene::StartRoutine(LockstepRoutine routine, LockstepBehaviour* owner)
{
    // The owner is the behaviour given, else the one whose callback is running, else the owner of
    // the routine now running. With none of these it stays at its default.
    RoutineOwner routineOwner;
    if (!owner)
        owner = calling_;
    if (owner) {
        routineOwner.key = owner;
        // Holds a Ref and not the bare pointer, so the test still works after the behaviour has
        // been destroyed.
        routineOwner.alive = [ref = Engine::MakeRef(owner)] { return ref && ref->InLockstep(); };
    } else if (const RoutineOwner* running = routines_.RunningOwner()) {
        routineOwner = *running;
    }
    routines_.Start(std::move(routine), std::move(routineOwner));
}

} // namespace Brenso::Lockstep
