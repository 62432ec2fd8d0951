// Lifecycle rules live here so every path (code, scene files, templates) follows the same order.
#include "platform/engine/World.h"

#include <algorithm>
#include <exception>

#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace Brenso::Engine {

// Drives scene objects and their components from creation to release, and steps the coroutines
// they start. New components enter the pass lists in attach order, are woken once their object is
// woken and active, then wait in a pending list for their first Start. Destruction has two stages:
// callbacks run and the target is marked dead, then Compact drops the raw pointers and frees the
// memory. Because of that delay, passes can walk their lists by index while callbacks attach,
// disable or destroy things. Routines work alike: stopping one just sets a flag, and RunRoutines
// sweeps the list later.
World& World::Get()
{
    static World world;
    return world;
}

void World::LogCallbackError(const Component& component, const char* callback, const char* what)
{
    std::string line = "Exception in " + component.TypeName() + "." + callback + " on '" + component.Name() + "'";
    // A null text means the thrown value was not a std::exception; the line then ends after the
    // component's name.
    if (what)
        line += std::string(": ") + what;
    Log::Error(line);
}

GameObject* World::CreateObject(std::string name, Transform* parent, bool woken)
{
    auto object = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject* raw = object.get();
    raw->serial_ = nextSerial_++;
    raw->sceneId_ = activeSceneId_;
    raw->woken_ = woken;
    // The vector owns pointers, not objects, so raw stays valid when the vector grows.
    objects_.push_back(std::move(object));
    if (parent)
        raw->GetTransform().SetParent(parent, false);
    return raw;
}

// The object takes ownership, while the pass lists keep raw pointers that Compact must remove
// before the component is freed. The component must not be null.
void World::Attach(GameObject& object, std::unique_ptr<Component> component, bool wake)
{
    Component* raw = component.get();
    // Both links are set before any waking, because the wake path reads the component's object and
    // Awake may use them.
    raw->gameObject_ = &object;
    raw->transform_ = &object.GetTransform();
    object.components_.push_back(std::move(component));
    updateList_.push_back(raw);
    if (raw->frameCallbacks_ & FixedUpdateCallback)
        fixedUpdates_.push_back(raw);
    if (raw->frameCallbacks_ & UpdateCallback)
        updates_.push_back(raw);
    if (raw->frameCallbacks_ & LateUpdateCallback)
        lateUpdates_.push_back(raw);
    // Otherwise the component is only registered, and a later WakeTree or WakeComponent call
    // brings it up.
    if (wake && object.woken_ && object.ActiveInHierarchy())
        WakeComponent(*raw);
}

// Can be called repeatedly: awoken_ limits Awake to one call, and enabledCalled_ keeps OnEnable
// and OnDisable in pairs. A disabled component still gets Awake, but not OnEnable.
void World::WakeComponent(Component& c)
{
    if (c.IsDestroying() || c.GetGameObject().IsDestroying())
        return;
    if (!c.awoken_) {
        // Set before the call, so a wake that comes back here from inside Awake does not run it
        // twice.
        c.awoken_ = true;
        Invoke<&Component::Awake>(c, "Awake");
        // Awake may have destroyed its own component or object, and then OnEnable must not follow.
        if (c.IsDestroying() || c.GetGameObject().IsDestroying())
            return;
    }
    if (c.enabled_ && !c.enabledCalled_ && c.GetGameObject().ActiveInHierarchy()) {
        c.enabledCalled_ = true;
        Invoke<&Component::OnEnable>(c, "OnEnable");
        // A component disabled and enabled again before its first Start is queued twice; RunStarts
        // skips the second entry because started_ is set by then.
        if (!c.started_)
            pendingStart_.push_back(&c);
    }
}

// Wakes an object's own components before its children. An inactive object cuts off its whole
// branch, which is woken when it is activated.
void World::WakeTree(GameObject& object)
{
    if (object.IsDestroying() || !object.ActiveInHierarchy())
        return;
    // Indices, not iterators: callbacks may add components or children.
    for (std::size_t i = 0; i < object.components_.size(); ++i)
        WakeComponent(*object.components_[i]);
    if (object.IsDestroying())
        return;
    const auto children = object.GetTransform().Children();
    for (Transform* child : children)
        WakeTree(child->GetGameObject());
}

// Only sets flags and runs no callback. Inactive objects are marked too, so that a later SetActive
// wakes them.
void World::MarkWoken(GameObject& object)
{
    object.woken_ = true;
    for (Transform* child : object.GetTransform().Children())
        MarkWoken(child->GetGameObject());
}

void World::DisableComponent(Component& c)
{
    if (c.enabledCalled_) {
        // Cleared before the call, so disabling again from inside OnDisable does nothing.
        c.enabledCalled_ = false;
        Invoke<&Component::OnDisable>(c, "OnDisable");
    }
}

// Leaves enabled_ untouched, so WakeTree later gives OnEnable back to just those components that
// were enabled. Routines stop here, whereas SetEnabled(false) lets them go on.
void World::DisableTree(GameObject& object)
{
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        DisableComponent(c);
        StopRoutinesOf(c);
    }
    const auto children = object.GetTransform().Children();
    for (Transform* child : children)
        DisableTree(child->GetGameObject());
}

void World::SetEnabled(Component& c, bool enabled)
{
    if (c.enabled_ == enabled)
        return;
    c.enabled_ = enabled;
    if (enabled) {
        // A component that has not had Awake just keeps the new flag; WakeComponent reads it when
        // the wake comes.
        if (c.awoken_ && c.GetGameObject().woken_ && c.GetGameObject().ActiveInHierarchy())
            WakeComponent(c);
    } else {
        DisableComponent(c);
    }
}

void World::SetActive(GameObject& object, bool active)
{
    if (object.activeSelf_ == active)
        return;
    // Compares the effective state before and after the change. Under an inactive parent, turning
    // activeSelf_ on leaves both readings false, so no callback runs.
    const bool wasActive = object.ActiveInHierarchy();
    object.activeSelf_ = active;
    object.RefreshActiveInHierarchy();
    const bool isActive = object.ActiveInHierarchy();
    if (!object.woken_ || wasActive == isActive)
        return;
    if (isActive)
        WakeTree(object);
    else
        DisableTree(object);
}

void World::DestroyLater(GameObject* object, float delaySeconds)
{
    if (!object || object->IsDestroying())
        return;
    // The whole subtree counts as going at once, so nothing below it wakes, starts or updates.
    if (delaySeconds <= 0.0f)
        object->MarkDestroyingTree();
    // With a delay the object stays unmarked and keeps running: 2 seconds asked for at time 10 is
    // due at 12. A negative delay counts as zero, and even then the callbacks wait for
    // ProcessDestroyQueue.
    destroyQueue_.push_back({Ref<GameObject>(object), {}, Time::TimeSinceStart() + std::max(0.0f, delaySeconds)});
}

void World::DestroyLater(Component* component, float delaySeconds)
{
    if (!component || component->IsDestroying())
        return;
    if (delaySeconds <= 0.0f)
        component->MarkDestroying();
    destroyQueue_.push_back({{}, Ref<Component>(component), Time::TimeSinceStart() + std::max(0.0f, delaySeconds)});
}

// Gives OnDestroy to components that had Awake, parents before children. Components already
// destroyed on their own are skipped, so none gets the call twice.
void World::DestroyComponents(GameObject& object)
{
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (!c.IsAlive())
            continue;
        c.MarkDestroying();
        StopRoutinesOf(c);
        if (c.awoken_)
            Invoke<&Component::OnDestroy>(c, "OnDestroy");
    }
    const auto children = object.GetTransform().Children();
    for (Transform* child : children)
        DestroyComponents(child->GetGameObject());
}

// Marks the subtree dead without freeing it, so pointers still held by a running pass can be
// tested with IsAlive until Compact.
void World::Kill(GameObject& object)
{
    for (auto& c : object.components_)
        c->MarkDead();
    const auto children = object.GetTransform().Children();
    for (Transform* child : children)
        Kill(child->GetGameObject());
    object.MarkDead();
}

void World::DestroyNow(GameObject& object)
{
    if (!object.IsAlive())
        return;
    object.MarkDestroying();
    // Every component of the subtree is disabled before any is destroyed, so OnDestroy code may
    // still look at its neighbours.
    DisableTree(object);
    DestroyComponents(object);
    Kill(object);
    Transform& t = object.GetTransform();
    // Only the top of the subtree is cut loose, since its parent lives on and would otherwise keep
    // a pointer to a freed transform.
    if (Transform* parent = t.parent_) {
        auto& siblings = parent->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), &t), siblings.end());
        t.parent_ = nullptr;
        t.WorldChanged();
        object.RefreshActiveInHierarchy();
    }
    dirty_ = true;
}

void World::DestroyNow(Component& c)
{
    if (!c.IsAlive())
        return;
    c.MarkDestroying();
    DisableComponent(c);
    StopRoutinesOf(c);
    if (c.awoken_)
        Invoke<&Component::OnDestroy>(c, "OnDestroy");
    // Marked dead last, so the component still counts as alive during OnDisable and OnDestroy.
    c.MarkDead();
    dirty_ = true;
}

void World::DestroyAll(bool keepKept)
{
    // The size is read again on each turn, so root objects created by OnDestroy callbacks are
    // destroyed as well. Children are skipped because DestroyNow on their root takes them along.
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        GameObject& o = *objects_[i];
        if (!o.IsAlive() || o.GetTransform().Parent())
            continue;
        if (keepKept && o.keptAcrossLoads_)
            continue;
        DestroyNow(o);
    }
}

void World::RunStarts()
{
    if (pendingStart_.empty())
        return;
    std::vector<Component*> batch;
    // Swapping empties the list first, so a component enabled from inside a Start call is queued
    // for the next RunStarts and does not disturb this loop.
    batch.swap(pendingStart_);
    for (Component* c : batch) {
        // A component disabled since it was queued is dropped here; enabling it again queues it
        // anew.
        if (!c->IsAlive() || c->IsDestroying() || c->GetGameObject().IsDestroying() || c->started_ ||
            !c->enabledCalled_)
            continue;
        c->started_ = true;
        Invoke<&Component::Start>(*c, "Start");
    }
}

bool World::Runs(const Component& c)
{
    // The component's own flags first: they share its first cache line. An entry of a pass list
    // is always attached, and stays in memory (dead or not) until the next compaction.
    if (!c.started_ || !c.enabled_ || c.IsDestroying())
        return false;
    const GameObject& object = *c.gameObject_;
    return object.ActiveInHierarchy() && !object.IsDestroying();
}

void World::RunFixedUpdates()
{
    // The count is fixed first. With 5 entries, a component attached by a callback lands at index
    // 5 and first runs in the next pass.
    const std::size_t n = fixedUpdates_.size();
    for (std::size_t i = 0; i < n; ++i)
        if (Component& c = *fixedUpdates_[i]; Runs(c))
            Invoke<&Component::FixedUpdate>(c, "FixedUpdate");
}

void World::RunUpdates()
{
    const std::size_t n = updates_.size();
    for (std::size_t i = 0; i < n; ++i)
        if (Component& c = *updates_[i]; (c.frameCallbacks_ & UpdateCallback) && Runs(c))
            Invoke<&Component::Update>(c, "Update");
}

void World::StopUpdates(Component& component)
{
    if (!(component.frameCallbacks_ & UpdateCallback))
        return;
    component.frameCallbacks_ &= ~UpdateCallback;
    // The entry leaves the list at the next compaction; until then the cleared flag skips it.
    dirty_ = true;
}

void World::RunLateUpdates()
{
    const std::size_t n = lateUpdates_.size();
    for (std::size_t i = 0; i < n; ++i)
        if (Component& c = *lateUpdates_[i]; Runs(c))
            Invoke<&Component::LateUpdate>(c, "LateUpdate");
}

void World::ProcessDestroyQueue()
{
    if (destroyQueue_.empty())
        return;
    const double now = Time::TimeSinceStart();
    // The queue is split before anything is destroyed, because OnDestroy may call DestroyLater and
    // append to it. Such an entry waits for the next call, even with no delay.
    std::vector<PendingDestroy> due;
    std::vector<PendingDestroy> later;
    for (auto& entry : destroyQueue_)
        (entry.due <= now ? due : later).push_back(std::move(entry));
    destroyQueue_ = std::move(later);
    for (auto& entry : due) {
        // Each entry fills one of the two references, and a target that is already gone gives
        // null.
        if (GameObject* o = entry.object.Get())
            DestroyNow(*o);
        if (Component* c = entry.component.Get())
            DestroyNow(*c);
    }
}

// Must not run inside a pass, since it shifts list entries and frees components.
void World::Compact()
{
    if (!dirty_)
        return;
    dirty_ = false;
    // The raw pointers go first: the predicates read the component, so it must still be in memory.
    for (auto* list : {&updateList_, &fixedUpdates_, &updates_, &lateUpdates_})
        std::erase_if(*list, [](Component* c) { return !c->IsAlive(); });
    std::erase_if(updates_, [](Component* c) { return !(c->frameCallbacks_ & UpdateCallback); });
    std::erase_if(pendingStart_, [](Component* c) { return !c->IsAlive(); });
    for (auto& o : objects_)
        if (o->IsAlive())
            std::erase_if(o->components_, [](const std::unique_ptr<Component>& c) { return !c->IsAlive(); });
    // Children first are fine too: a dead object no longer links to anything.
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return !o->IsAlive(); });
}

void World::QuitAll()
{
    const std::size_t n = updateList_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = updateList_[i];
        if (c->IsAlive() && c->awoken_)
            Invoke<&Component::OnApplicationQuit>(*c, "OnApplicationQuit");
    }
}

void World::Reset()
{
    // Stopped up front, so that no routine counts as live while the OnDestroy callbacks run.
    for (auto& r : routines_)
        r->stopped = true;
    DestroyAll(false);
    // Cleared after DestroyAll, whose callbacks may have queued more. nextSerial_ is not reset, so
    // serials do not repeat after a reset.
    destroyQueue_.clear();
    routines_.clear();
    dirty_ = true;
    Compact();
    for (auto* list : {&updateList_, &fixedUpdates_, &updates_, &lateUpdates_})
        list->clear();
    pendingStart_.clear();
    activeSceneId_ = 1;
}

// ---- routines -------------------------------------------------------------------------------

RoutineHandle World::StartRoutine(Component& owner, Routine routine)
{
    if (!routine.Valid())
        return {};
    if (owner.IsDestroying() || owner.GetGameObject().IsDestroying() || !owner.GetGameObject().ActiveInHierarchy()) {
        Log::Warning("Routine not started: '" + owner.Name() + "' is inactive or being destroyed");
        return {};
    }
    auto state = std::make_shared<Detail::RoutineState>();
    // The coroutine frame now belongs to the state, whose destructor destroys it.
    Routine::Handle h = routine.Release();
    h.promise().state = state.get();
    state->top = h;
    state->current = h;
    state->owner = &owner;
    state->frame = Time::FrameCount();
    // Listed before the first step, so a stop requested from inside the routine finds it.
    routines_.push_back(state);
    // The body runs up to its first wait before the caller gets the handle, so a short routine may
    // already be done.
    Step(*state);
    return RoutineHandle(state);
}

void World::Step(Detail::RoutineState& s)
{
    s.wait = Detail::WaitKind::None;
    s.predicate = nullptr;
    // Keeps the sweep in RunRoutines from freeing a coroutine that is still executing.
    s.running = true;
    s.current.resume();
    s.running = false;
    if (s.done) {
        auto top = Routine::Handle::from_address(s.top.address());
        // The error is rethrown only to read its text; it goes to the log and does not reach the
        // caller.
        if (top.promise().error) {
            try {
                std::rethrow_exception(top.promise().error);
            } catch (const std::exception& error) {
                Log::Error("Exception in routine on '" + s.owner->Name() + "': " + error.what());
            } catch (...) {
                Log::Error("Exception in routine on '" + s.owner->Name() + "'");
            }
            top.promise().error = nullptr;
        }
    }
}

void World::StopRoutinesOf(const Component& owner)
{
    for (auto& r : routines_)
        if (r->owner == &owner) {
            // Only a flag, so this may be called while the list is being walked. A routine that
            // stops itself runs on to its next suspension.
            r->stopped = true;
            routinesStopped_ = true;
        }
}

void World::StopRoutine(const RoutineHandle& handle)
{
    // The handle does not keep the routine alive, so locking gives null once it has been swept.
    if (auto s = handle.State().lock()) {
        s->stopped = true;
        routinesStopped_ = true;
    }
}

void World::RunRoutines()
{
    const long long frame = Time::FrameCount();
    // The clocks stand still within the pass.
    const double now = Time::TimeSinceStart();
    const double realNow = Time::RealtimeSinceStartup();
    const std::size_t n = routines_.size();
    // Whether a routine may have ended: only then is the list swept.
    bool ended = false;
    for (std::size_t i = 0; i < n; ++i) {
        Detail::RoutineState& s = *routines_[i];
        if (s.done || s.stopped) {
            ended = true;
            continue;
        }
        // A wait begun in frame 10 is first checked in frame 11, so even a wait of zero seconds
        // lasts until the next frame.
        if (s.frame >= frame)
            continue;
        bool ready = false;
        switch (s.wait) {
        case Detail::WaitKind::None:
        case Detail::WaitKind::Frame:
            ready = true;
            break;
        case Detail::WaitKind::Seconds:
            ready = now >= s.until;
            break;
        case Detail::WaitKind::Realtime:
            ready = realNow >= s.until;
            break;
        // Left for RunEndOfFrameRoutines.
        case Detail::WaitKind::EndOfFrame:
            ready = false;
            break;
        case Detail::WaitKind::Until:
            try {
                const auto keep = routines_[i]; // alive across the condition, which may run any code
                ready = s.predicate();
            } catch (const std::exception& error) {
                Log::Error("Exception in routine condition on '" + s.owner->Name() + "': " + error.what());
                s.stopped = true;
                ended = true;
            }
            break;
        }
        if (ready) {
            const auto keep = routines_[i]; // alive across the step, which may start or stop routines
            Step(s);
            ended = ended || s.done || s.stopped;
        }
    }
    // Routines started meanwhile may have ended at once, and one stopped meanwhile may sit
    // before the index reached.
    if (!ended && !routinesStopped_ && routines_.size() == n)
        return;
    routinesStopped_ = false;
    std::erase_if(routines_, [](const auto& r) { return (r->done || r->stopped) && !r->running; });
}

// Does not compare frames, so a wait begun earlier in the same frame ends in that frame. Finished
// routines stay listed until RunRoutines sweeps them.
void World::RunEndOfFrameRoutines()
{
    const std::size_t n = routines_.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Detail::RoutineState& s = *routines_[i];
        if (!s.done && !s.stopped && s.wait == Detail::WaitKind::EndOfFrame) {
            const auto keep = routines_[i]; // alive across the step
            Step(*keep);
        }
    }
}

namespace Detail {
RoutineState::~RoutineState()
{
    if (top)
        top.destroy();
}

// Records what the routine waits for; RunRoutines reads it back. The deadline must come from the
// clock that matches the kind: ScaledNow for Seconds, RealNow for Realtime.
void BeginWait(RoutineState* state, WaitKind kind, double until, std::function<bool()> predicate)
{
    state->wait = kind;
    state->until = until;
    state->frame = Time::FrameCount();
    state->predicate = std::move(predicate);
}

double ScaledNow() { return Time::TimeSinceStart(); }
double RealNow() { return Time::RealtimeSinceStartup(); }

// A visitor that returns false ends the whole walk. Disabled components are visited too, as only
// the object's activity is tested. The visitor must not create objects or attach components, which
// could invalidate the iterators.
void ForEachComponent(bool includeInactive, const std::function<bool(Component&)>& visit)
{
    for (const auto& o : World::Get().Objects()) {
        if (!o->IsAlive() || o->IsDestroying() || (!includeInactive && !o->ActiveInHierarchy()))
            continue;
        for (const auto& c : o->Components())
            if (c->IsAlive() && !c->IsDestroying() && !visit(*c))
                return;
    }
}
} // namespace Detail

// When a nested routine ends, its parent becomes current and continues within the same Step. When
// the outermost one ends, the state is marked done and the no-op handle returns control to Step,
// with the frame still there for its error to be read.
std::coroutine_handle<>
Routine::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> h) noexcept
{
    auto& p = h.promise();
    if (p.parent) {
        p.state->current = p.parent;
        return p.parent;
    }
    p.state->done = true;
    return std::noop_coroutine();
}

} // namespace Brenso::Engine
