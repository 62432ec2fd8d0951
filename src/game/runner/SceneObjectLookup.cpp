#include "game/runner/SceneObjectLookup.h"

#include <algorithm>
#include <set>
#include <vector>

namespace Brenso::Game::Runner {

namespace {

// Every scene root that holds a component somewhere below it, in creation order of the components.
std::vector<Engine::GameObject*> Roots()
{
    std::vector<Engine::GameObject*> roots;
    std::set<const Engine::GameObject*> seen;
    for (Engine::Component* component : Engine::FindObjectsOfType<Engine::Component>(true)) {
        Engine::Transform* top = &component->GetGameObject().GetTransform();
        while (top->Parent())
            top = top->Parent();
        Engine::GameObject* root = &top->GetGameObject();
        if (!root->IsDestroying() && seen.insert(root).second)
            roots.push_back(root);
    }
    return roots;
}

void CollectNamed(Engine::GameObject& object, const std::string& name, std::vector<Engine::GameObject*>& found)
{
    if (object.IsDestroying())
        return;
    if (object.Name() == name)
        found.push_back(&object);
    for (Engine::Transform* child : object.GetTransform().Children())
        CollectNamed(child->GetGameObject(), name, found);
}

std::vector<std::string> Split(const std::string& path)
{
    std::vector<std::string> names;
    std::size_t start = 0;
    for (std::size_t slash; (slash = path.find('/', start)) != std::string::npos; start = slash + 1)
        names.push_back(path.substr(start, slash - start));
    names.push_back(path.substr(start));
    return names;
}

} // namespace

Engine::GameObject* SceneObjectLookup::Find(const std::string& nameOrPath, std::string& why)
{
    const std::vector<std::string> names = Split(nameOrPath);
    std::vector<Engine::GameObject*> found;
    if (names.size() == 1) {
        for (Engine::GameObject* root : Roots())
            CollectNamed(*root, names.front(), found);
    } else {
        for (Engine::GameObject* root : Roots())
            if (root->Name() == names.front())
                found.push_back(root);
        for (std::size_t i = 1; i < names.size(); ++i) {
            std::vector<Engine::GameObject*> next;
            for (Engine::GameObject* parent : found)
                for (Engine::Transform* child : parent->GetTransform().Children())
                    if (!child->GetGameObject().IsDestroying() && child->GetGameObject().Name() == names[i])
                        next.push_back(&child->GetGameObject());
            found = std::move(next);
        }
    }
    if (found.empty()) {
        why = "no object \"" + nameOrPath + "\"";
        return nullptr;
    }
    if (found.size() > 1) {
        why = std::to_string(found.size()) + " objects are \"" + nameOrPath +
              "\": name it by its path from the scene root";
        return nullptr;
    }
    return found.front();
}

} // namespace Brenso::Game::Runner
