// Path lookup inside one file's objects.
#include "platform/engine/ReferenceResolver.h"

#include "platform/engine/GameObject.h"

namespace Brenso::Engine {

GameObject* ReferenceResolver::Find(std::string_view path) const
{
    // The root's own name is not part of the path here: "Panel/Button" is looked up directly below
    // the first root, and further roots are ignored.
    if (singleRoot_) {
        if (roots_.empty())
            return nullptr;
        if (path.empty() || path == ".")
            return roots_.front();
        Transform* t = roots_.front()->GetTransform().Find(path);
        return t ? &t->GetGameObject() : nullptr;
    }
    const auto slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    // Roots may share a name, so a root that matches but lacks the rest of the path does not end
    // the search. "Canvas/Panel" splits into the root name "Canvas" and "Panel" below it.
    for (GameObject* root : roots_) {
        if (!root->IsAlive() || root->Name() != first)
            continue;
        if (slash == std::string_view::npos)
            return root;
        if (Transform* t = root->GetTransform().Find(path.substr(slash + 1)))
            return &t->GetGameObject();
    }
    return nullptr;
}

} // namespace Brenso::Engine
