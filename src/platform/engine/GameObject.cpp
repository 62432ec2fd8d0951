// Scene object operations; the lifecycle itself is in World.
#include "platform/engine/GameObject.h"

#include <algorithm>

#include "platform/engine/Log.h"
#include "platform/engine/World.h"

namespace Brenso::Engine {

// Carries out scene-object calls mostly by forwarding to the single World: creation, activation,
// attachment and destruction go there. Name and tag lookups scan World's object list from the
// front. The cached hierarchy flag and message delivery are handled here, on the object's own
// transform and components.
GameObject::GameObject(std::string name) : name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent)
{
    return World::Get().CreateObject(std::move(name), parent, true);
}

GameObject* GameObject::Find(std::string_view name)
{
    // Objects marked for destruction can still be listed, so they are filtered out here.
    for (const auto& o : World::Get().Objects())
        if (o->IsAlive() && !o->IsDestroying() && o->Name() == name && o->ActiveInHierarchy())
            return o.get();
    return nullptr;
}

std::vector<GameObject*> GameObject::FindWithTag(std::string_view tag)
{
    std::vector<GameObject*> out;
    for (const auto& o : World::Get().Objects())
        if (o->IsAlive() && !o->IsDestroying() && o->Tag() == tag && o->ActiveInHierarchy())
            out.push_back(o.get());
    return out;
}

void GameObject::SetLayer(int layer) { layer_ = std::clamp(layer, 0, 31); }

void GameObject::ChangeActive(bool active) { World::Get().SetActive(*this, active); }

void GameObject::RefreshActiveInHierarchy()
{
    const Transform* parent = transform_.Parent();
    // Reads the parent's cached flag instead of climbing to the root, so a parent must be
    // refreshed before its children. With the parent off and activeSelf_ true here, the result is
    // false, yet activeSelf_ survives and switching the parent back on restores this object.
    const bool active = activeSelf_ && (!parent || parent->GetGameObject().activeInHierarchy_);
    activeInHierarchy_ = active;
    for (Transform* child : transform_.Children())
        child->GetGameObject().RefreshActiveInHierarchy();
}

void GameObject::Attach(std::unique_ptr<Component> component, bool wake)
{
    World::Get().Attach(*this, std::move(component), wake);
}

bool GameObject::SendMessage(std::string_view method, const std::any& argument)
{
    if (!ActiveInHierarchy() || IsDestroying())
        return false;
    bool found = false;
    const std::string key(method);
    // Indexing with a fresh size() each turn tolerates a receiver that adds components: growing
    // the vector would invalidate iterators, and the newcomer is visited too.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (!c.IsAlive())
            continue;
        auto it = c.messages_.find(key);
        if (it == c.messages_.end())
            continue;
        // Set before the call, so a receiver that throws still counts as found; the remaining
        // components get the message as well.
        found = true;
        auto receiver = it->second; // the receiver may re-register itself
        try {
            receiver(argument);
        } catch (const std::exception& error) {
            Log::Error("Exception in message " + key + " on '" + name_ + "': " + error.what());
        }
    }
    return found;
}

void Destroy(GameObject* object, float delaySeconds) { World::Get().DestroyLater(object, delaySeconds); }
void Destroy(Component* component, float delaySeconds) { World::Get().DestroyLater(component, delaySeconds); }
void DestroyImmediate(GameObject* object)
{
    // DestroyNow takes a reference, so null has to stop here and becomes a no-op.
    if (object)
        World::Get().DestroyNow(*object);
}
void DestroyImmediate(Component* component)
{
    if (component)
        World::Get().DestroyNow(*component);
}

} // namespace Brenso::Engine
