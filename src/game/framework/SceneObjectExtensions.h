// Small operations on scene objects shared across the game.
#pragma once

#include <vector>

#include "platform/engine/GameObject.h"

namespace Brenso::Game::Utils {

class SceneObjectExtensions {
public:
    // The object's component of type T, or a new one when it has none.
    template <class T> static T* getOrAddComponent(Engine::GameObject& object) { return object.GetOrAddComponent<T>(); }

    // Components of type T on the active objects below object (not on object itself), pre-order.
    template <class T> static std::vector<T*> getComponentsInChildrenExceptParent(Engine::GameObject& object)
    {
        std::vector<T*> out;
        for (T* component : object.GetComponentsInChildren<T>())
            if (&static_cast<Engine::Component*>(component)->GetGameObject() != &object)
                out.push_back(component);
        return out;
    }

    // Destroys at once rather than at the end of the frame.
    static void DestroyNew(Engine::GameObject* object) { Engine::DestroyImmediate(object); }
    static void DestroyNew(Engine::Component* component) { Engine::DestroyImmediate(component); }
};

} // namespace Brenso::Game::Utils
