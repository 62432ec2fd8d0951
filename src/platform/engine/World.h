// Engine-internal: owns every scene object, keeps components in creation order for the frame
// passes, and runs the lifecycle (wake, enable, start, disable, destroy), deferred destruction and
// routines. Game code uses GameObject, Component and Application instead.
#pragma once

#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"

namespace Brenso::Engine {

class World {
public:
    static World& Get();

    GameObject* CreateObject(std::string name, Transform* parent, bool woken);
    const std::vector<std::unique_ptr<GameObject>>& Objects() const { return objects_; }

    // Lifecycle.
    void Attach(GameObject& object, std::unique_ptr<Component> component, bool wake);
    void WakeTree(GameObject& object);
    void WakeComponent(Component& component);
    void MarkWoken(GameObject& object); // the whole subtree: components now wake as they come
    void DisableTree(GameObject& object);
    void SetEnabled(Component& component, bool enabled);
    void SetActive(GameObject& object, bool active);

    void DestroyLater(GameObject* object, float delaySeconds);
    void DestroyLater(Component* component, float delaySeconds);
    void DestroyNow(GameObject& object);
    void DestroyNow(Component& component);
    void DestroyAll(bool keepKept);

    // Frame passes.
    void RunStarts();
    void RunFixedUpdates();
    void RunUpdates();
    void RunLateUpdates();
    void RunRoutines();
    void RunEndOfFrameRoutines();
    void ProcessDestroyQueue();
    // The frame loop calls the component's Update no more.
    void StopUpdates(Component& component);
    void Compact();
    void QuitAll();
    void Reset();

    // Routines.
    RoutineHandle StartRoutine(Component& owner, Routine routine);
    void StopRoutinesOf(const Component& owner);
    void StopRoutine(const RoutineHandle& handle);

    int ActiveSceneId() const { return activeSceneId_; }
    void SetActiveSceneId(int id) { activeSceneId_ = id; }

    // Calls Member on the component, logging an exception instead of letting it escape.
    template <void (Component::*Member)()> static void Invoke(Component& component, const char* callback)
    {
        try {
            (component.*Member)();
        } catch (const std::exception& error) {
            LogCallbackError(component, callback, error.what());
        } catch (...) {
            LogCallbackError(component, callback, nullptr);
        }
    }

private:
    [[gnu::cold]] static void LogCallbackError(const Component& component, const char* callback, const char* what);
    // Whether a frame pass calls the component now: started, enabled, active and not going.
    static bool Runs(const Component& component);
    void Step(Detail::RoutineState& state);
    void DisableComponent(Component& component);
    void DestroyComponents(GameObject& object);
    void Kill(GameObject& object);

    struct PendingDestroy {
        Ref<GameObject> object;
        Ref<Component> component;
        double due;
    };

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> updateList_; // every component, in attach order
    // Those overriding each per-frame callback, in the same order.
    std::vector<Component*> fixedUpdates_, updates_, lateUpdates_;
    std::vector<Component*> pendingStart_;
    std::vector<PendingDestroy> destroyQueue_;
    std::vector<std::shared_ptr<Detail::RoutineState>> routines_;
    bool routinesStopped_ = false; // a routine was stopped since the last sweep of routines_
    long long nextSerial_ = 1;
    int activeSceneId_ = 1;
    bool dirty_ = false;
};

} // namespace Brenso::Engine
