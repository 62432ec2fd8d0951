// Base of every behaviour on a scene object. Callbacks and their order:
//   Awake      once, when the object is first active in the hierarchy (at once for objects made
//              by code, after a whole scene or template has been built for loaded ones)
//   OnEnable   each time the component becomes enabled on an active object
//   Start      once, before the component's first Update (or FixedUpdate); never for a component
//              or object destroyed before then (e.g. destroyed while waking)
//   FixedUpdate, Update, LateUpdate   every step/frame while enabled and active
//   OnDisable  when disabled, deactivated or destroyed after being enabled
//   OnDestroy  when destroyed, if it ever woke
//   OnApplicationQuit   when the application shuts down, before the objects are destroyed
// An exception thrown by a callback is caught, logged with the object and component name, and
// stops only that callback.
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/engine/EngineObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace Brenso::Engine {

class GameObject;
class Transform;

// The per-frame callbacks a component type overrides; the frame loop visits a component only for
// those (the others would do nothing).
enum FrameCallback : unsigned char {
    FixedUpdateCallback = 1,
    UpdateCallback = 2,
    LateUpdateCallback = 4,
    AllFrameCallbacks = 7,
};

class Component : public EngineObject {
public:
    Component() = default;
    ~Component() override;

    // A new T that the frame loop calls only for the per-frame callbacks T overrides.
    template <class T, class... Args> static std::unique_ptr<T> Make(Args&&... args);

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}

    GameObject& GetGameObject() const { return *gameObject_; }
    // False until the component is attached to an object.
    bool HasGameObject() const { return gameObject_ != nullptr; }
    Transform& GetTransform() const { return *transform_; }
    const std::string& Name() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and on an object active in the hierarchy.
    bool IsActiveAndEnabled() const;
    bool HasStarted() const { return started_; }

    // Runs the routine at once up to its first wait. Gives an empty handle (and a warning) when the
    // object is inactive or the component is being destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    // Registers a receiver for GameObject::SendMessage(method, argument).
    void RegisterMessage(std::string method, std::function<void(const std::any&)> receiver);

    // The registered type name (from the component registry) or the C++ type name.
    std::string TypeName() const;

protected:
    // The component's Update has nothing more to do: the frame loop stops calling it (its other
    // callbacks go on).
    void StopUpdates();

private:
    friend class GameObject;
    friend class World;
    GameObject* gameObject_ = nullptr;
    Transform* transform_ = nullptr;                   // the object's, kept beside it: asked for far more often
    unsigned char frameCallbacks_ = AllFrameCallbacks; // made another way: assume all
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false; // OnEnable delivered and not yet matched by OnDisable
    std::unordered_map<std::string, std::function<void(const std::any&)>> messages_;
};

template <class T, class... Args> std::unique_ptr<T> Component::Make(Args&&... args)
{
    // &T::Update names Component's own Update unless a class from Component down to T declares one.
    using Callback = void (Component::*)();
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    component->frameCallbacks_ = (std::is_same_v<decltype(&T::FixedUpdate), Callback> ? 0 : FixedUpdateCallback) |
                                 (std::is_same_v<decltype(&T::Update), Callback> ? 0 : UpdateCallback) |
                                 (std::is_same_v<decltype(&T::LateUpdate), Callback> ? 0 : LateUpdateCallback);
    return component;
}

} // namespace Brenso::Engine
