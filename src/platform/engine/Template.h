// An object template ("Prefab/X" -> assets/Prefab/X.json): one object description, as in scene
// files, that Instantiate builds at a pose. Object description:
//   { "name": "Door", "tag": "Untagged", "layer": 0, "active": true,
//     "position": [0.0, 0.0, 0.0], "rotation": [0.0, 0.0, 0.0], "scale": [1.0, 1.0, 1.0],
//     "components": [ { "type": "Door", "enabled": true, "fields": { "speed": 2.0 } } ],
//     "children": [ ...object descriptions... ] }
// Every key but "name" is optional. Rotation is Euler degrees. An entry may stand for a whole
// template: { "template": "Prefab/HUD", "name": "HUD", "position": [...] } builds that template's
// tree in its place (its own references stay paths below its root) and then applies the entry's
// other keys over it; "name" is then optional.
//
// Such an entry may also change fields anywhere in the template's tree:
//   "overrides": { "Handle/Art/Sprite": { "sprite": "LeverHandle_2" }, "Sprite": { "sprite": "Base_2" } }
// Each key is the path of an object below the template's root (child names joined by "/", none for
// the root itself) and then the type of one of its components; its fields are read over the ones
// the template gave the first component of that type, and reference fields are paths below the
// template's root too. A path or a component that is not there fails the entry, naming it.
// Overrides reach only the template's own tree, including templates nested in it, not the entry's
// further components and children. A family of look-alike templates is one base plus a small file
// per member, whose whole content is such an entry:
//   { "template": "Prefab/Lever", "name": "Lever_02_New",
//     "overrides": { "Handle/Art/Sprite": { "sprite": "LeverHandle_2" } } }
// A member may itself be the base of another; a template that ends up naming itself is an error.
#pragma once

#include <memory>
#include <string>

#include "platform/engine/Asset.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector3.h"
#include "platform/json/JsonValue.h"

namespace Brenso::Engine {

class GameObject;
class Transform;

class Template : public Asset {
public:
    explicit Template(Json::JsonValue root) : root_(std::move(root)) {}
    const Json::JsonValue& Root() const { return root_; }
    const std::string& Name() const;
    static std::shared_ptr<Template> FromBytes(std::string bytes, const std::string& resourcePath);

private:
    Json::JsonValue root_;
};

// Builds the object with its children and components, sets their fields, places the root at the
// given world pose under parent, then wakes every component before returning. Null (with one
// console line) when the template is missing or broken.
GameObject* Instantiate(const Template& source, Vector3 position, Quaternion rotation, Transform* parent = nullptr);
GameObject* Instantiate(const Template& source, Transform* parent = nullptr);
GameObject* Instantiate(const std::string& templatePath, Vector3 position, Quaternion rotation,
                        Transform* parent = nullptr);

} // namespace Brenso::Engine
