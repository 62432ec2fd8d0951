/*
 * Resolves a name or a slash-separated path to one live scene object. Find splits the text into
 * elements and narrows a candidate list element by element: a lone name is searched through whole
 * trees, while a path starts at a root and goes down one level of children per element. Objects
 * being destroyed are passed over throughout, and anything but exactly one survivor gives null and
 * a reason.
 */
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
    // The set only tells repeats apart; it orders by address, so the vector is what keeps the
    // order that "[n]" counts in.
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
    // This skips the whole subtree too. Otherwise a parent is collected before its children, which
    // fixes the numbering.
    if (object.IsDestroying())
        return;
    if (object.Name() == name)
        found.push_back(&object);
    for (Engine::Transform* child : object.GetTransform().Children())
        CollectNamed(child->GetGameObject(), name, found);
}

struct Element {
    std::string name;
    std::size_t position = 0; // "[n]": 1.., else 0
};

// "Name" or "Name[n]"; a malformed position is part of the name.
Element ReadElement(const std::string& text)
{
    const std::size_t open = text.rfind('[');
    if (open == std::string::npos || open == 0 || text.back() != ']')
        return {text};
    // For "Item[2]" open is 4 and the size 7, so one character from index 5 is taken: name "Item",
    // position 2.
    const std::string digits = text.substr(open + 1, text.size() - open - 2);
    // At most six digits keeps std::stoul within range, so it cannot throw; 0 is refused because
    // it stands for no position.
    if (digits.empty() || digits.size() > 6 || digits.find_first_not_of("0123456789") != std::string::npos ||
        std::stoul(digits) == 0)
        return {text};
    return {text.substr(0, open), std::stoul(digits)};
}

std::vector<Element> Split(const std::string& path)
{
    std::vector<Element> elements;
    std::size_t start = 0;
    for (std::size_t slash; (slash = path.find('/', start)) != std::string::npos; start = slash + 1)
        elements.push_back(ReadElement(path.substr(start, slash - start)));
    elements.push_back(ReadElement(path.substr(start)));
    return elements;
}

} // namespace

Engine::GameObject* SceneObjectLookup::Find(const std::string& nameOrPath, std::string& why)
{
    const std::vector<Element> elements = Split(nameOrPath);
    std::vector<Engine::GameObject*> found;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const std::string& name = elements[i].name;
        std::vector<Engine::GameObject*> next;
        if (elements.size() == 1) {
            for (Engine::GameObject* root : Roots())
                CollectNamed(*root, name, next);
        } else if (i == 0) {
            for (Engine::GameObject* root : Roots())
                if (root->Name() == name)
                    next.push_back(root);
        } else {
            for (Engine::GameObject* parent : found)
                for (Engine::Transform* child : parent->GetTransform().Children())
                    if (!child->GetGameObject().IsDestroying() && child->GetGameObject().Name() == name)
                        next.push_back(&child->GetGameObject());
        }
        // The position counts across all parents kept so far: if two roots "Grid" hold two "Item"
        // children apiece, "Grid/Item[3]" is the first one under the second root.
        if (const std::size_t position = elements[i].position) {
            if (position > next.size()) {
                why = "no object \"" + nameOrPath + "\" (" + std::to_string(next.size()) + " match the name)";
                return nullptr;
            }
            next = {next[position - 1]};
        }
        found = std::move(next);
    }
    if (found.empty()) {
        why = "no object \"" + nameOrPath + "\"";
        return nullptr;
    }
    // Ambiguity is judged after the last element, so a path may pass through several parents of
    // one name as long as one object is left.
    if (found.size() > 1) {
        why = std::to_string(found.size()) + " objects are \"" + nameOrPath +
              "\": name it by its path from the scene root or pick one as \"" + nameOrPath + "[n]\"";
        return nullptr;
    }
    return found.front();
}

} // namespace Brenso::Game::Runner
