// Finds objects by path inside one scene or template file while it is being built, so designer
// fields can point at other objects of the same file. A path is the object names from a root of
// the file joined by "/" ("Canvas/Panel/Button"); in a template "" or "." is the template root.
#pragma once

#include <string_view>
#include <vector>

namespace Brenso::Engine {

class GameObject;

class ReferenceResolver {
public:
    explicit ReferenceResolver(std::vector<GameObject*> roots, bool singleRoot = false)
        : roots_(std::move(roots)), singleRoot_(singleRoot)
    {}
    // Null when nothing matches.
    GameObject* Find(std::string_view path) const;

private:
    std::vector<GameObject*> roots_;
    bool singleRoot_; // templates: paths start below the root
};

} // namespace Brenso::Engine
