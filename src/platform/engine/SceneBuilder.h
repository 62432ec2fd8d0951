// Engine-internal: turns object descriptions (scene and template files) into scene objects in
// three steps, so references and wake order do not depend on file order: build every object and
// component unwoken, set the designer fields (references resolve against the finished tree), then
// wake the roots in file order.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/json/JsonValue.h"

namespace Brenso::Engine {

class SceneBuilder {
public:
    // Throws Json::JsonError when the description itself is broken (fields are reported, not thrown).
    GameObject* Build(const Json::JsonValue& description, Transform* parent);
    void ApplyFields(const std::vector<GameObject*>& roots, bool singleRoot);
    void Wake(const std::vector<GameObject*>& roots);

private:
    // {"template": "Prefab/X", ...}: the template's tree, its overrides, then the entry's own keys
    // over it (name, pose, flags, further components and children).
    GameObject* BuildFromTemplate(const Json::JsonValue& description, Transform* parent);
    // Each "path/Component": fields pair over the fields the template gave that component.
    void ApplyOverrides(GameObject& root, const Json::JsonValue& overrides);
    void Fill(GameObject& object, const Json::JsonValue& description);
    struct PendingFields {
        Ref<Component> component;
        Json::JsonValue fields;
    };
    std::vector<PendingFields> pending_;
    // The templates being built around this one, outermost first: one naming itself again is a
    // file error, not endless recursion.
    std::vector<std::string> including_;
};

} // namespace Brenso::Engine
