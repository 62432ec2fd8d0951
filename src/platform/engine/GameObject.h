// A scene object: name, tag, layer (0..31), active flag, a transform and an ordered list of
// components. Objects are owned by the engine; code holds raw pointers only for the current frame
// and Ref<GameObject> across frames.
#pragma once

#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/EngineObject.h"
#include "platform/engine/Transform.h"

namespace Brenso::Engine {

class GameObject : public EngineObject {
public:
    // Creates an active object in the active scene (under parent when given).
    static GameObject* Create(std::string name, Transform* parent = nullptr);
    // First active object with that name, in creation order; null when none.
    static GameObject* Find(std::string_view name);
    // Every active object with that tag.
    static std::vector<GameObject*> FindWithTag(std::string_view tag);

    ~GameObject() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int Layer() const { return layer_; }
    // Clamped to 0..31.
    void SetLayer(int layer);

    // Inline for the unchanged case: pieces set their markers every tick, and they seldom change.
    void SetActive(bool active)
    {
        if (active != activeSelf_)
            ChangeActive(active);
    }
    bool ActiveSelf() const { return activeSelf_; }
    // Active itself and every parent active; kept up to date by SetActive and reparenting.
    bool ActiveInHierarchy() const { return activeInHierarchy_; }

    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }

    // Adds a component; on an active object it wakes (Awake, OnEnable) before this returns.
    template <class T, class... Args> T* AddComponent(Args&&... args)
    {
        static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
        auto component = Component::Make<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component), true);
        return raw;
    }
    template <class T> T* GetComponent() const
    {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && c->IsAlive())
                return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const
    {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && c->IsAlive())
                out.push_back(t);
        return out;
    }
    template <class T> T* GetOrAddComponent()
    {
        if (T* existing = GetComponent<T>())
            return existing;
        return AddComponent<T>();
    }
    // This object and its descendants in pre-order; inactive objects skipped unless asked.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const
    {
        T* found = nullptr;
        VisitPreOrder(includeInactive, [&](const GameObject& o) {
            found = o.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const
    {
        std::vector<T*> out;
        VisitPreOrder(includeInactive, [&](const GameObject& o) {
            for (T* t : o.GetComponents<T>())
                out.push_back(t);
            return true;
        });
        return out;
    }
    template <class T> T* GetComponentInParent() const
    {
        for (const Transform* t = &transform_; t; t = t->Parent())
            if (T* c = t->GetGameObject().GetComponent<T>())
                return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // Calls every receiver registered under method on this object's components (object must be
    // active in the hierarchy). Returns whether any receiver was found.
    bool SendMessage(std::string_view method, const std::any& argument = {});

    // Survives scene loads (applies to the object's root).
    bool KeptAcrossLoads() const { return keptAcrossLoads_; }
    // Scene the object belongs to (the active scene's load number when it was made).
    int SceneId() const { return sceneId_; }

    // Used by the scene builder: adds a component without waking it.
    void AttachUnwoken(std::unique_ptr<Component> component) { Attach(std::move(component), false); }

private:
    friend class World;
    friend class SceneManager;
    friend class Transform;
    explicit GameObject(std::string name);
    void ChangeActive(bool active);
    // Recomputes ActiveInHierarchy here and below (after SetActive or a change of parent).
    void RefreshActiveInHierarchy();
    void MarkDestroyingTree()
    {
        MarkDestroying();
        for (Transform* child : transform_.Children())
            child->GetGameObject().MarkDestroyingTree();
    }
    void Attach(std::unique_ptr<Component> component, bool wake);
    // visit returns false to stop.
    template <class F> bool VisitPreOrder(bool includeInactive, F&& visit) const
    {
        if (!includeInactive && !ActiveInHierarchy())
            return true;
        if (!visit(*this))
            return false;
        for (Transform* child : transform_.Children())
            if (!child->GetGameObject().IsDestroying() && !child->GetGameObject().VisitPreOrder(includeInactive, visit))
                return false;
        return true;
    }

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool keptAcrossLoads_ = false;
    bool woken_ = false; // construction finished: wake components as they come
    int sceneId_ = 0;
    long long serial_ = 0; // creation order
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

// Deferred destruction: at the end of the frame's updates (after LateUpdate), or after delaySeconds.
void Destroy(GameObject* object, float delaySeconds = 0.0f);
void Destroy(Component* component, float delaySeconds = 0.0f);
// Destruction now: callbacks run and handles read null before this returns.
void DestroyImmediate(GameObject* object);
void DestroyImmediate(Component* component);

// Every live component of type T on active objects (or all with includeInactive), creation order.
template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false);
template <class T> T* FindObjectOfType(bool includeInactive = false);

namespace Detail {
// Visits live components in creation order; stops when visit returns false.
void ForEachComponent(bool includeInactive, const std::function<bool(Component&)>& visit);
} // namespace Detail

template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive)
{
    std::vector<T*> out;
    Detail::ForEachComponent(includeInactive, [&](Component& c) {
        if (auto* t = dynamic_cast<T*>(&c))
            out.push_back(t);
        return true;
    });
    return out;
}

template <class T> T* FindObjectOfType(bool includeInactive)
{
    T* found = nullptr;
    Detail::ForEachComponent(includeInactive, [&](Component& c) {
        found = dynamic_cast<T*>(&c);
        return found == nullptr;
    });
    return found;
}

} // namespace Brenso::Engine
