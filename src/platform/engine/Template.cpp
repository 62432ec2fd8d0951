// Template loading and instantiation at a pose.
#include "platform/engine/Template.h"

#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneBuilder.h"
#include "platform/json/JsonDocument.h"
#include "platform/json/JsonError.h"

namespace Brenso::Engine {

// A template keeps its parsed description, and each instantiation builds a new tree from it. The
// Instantiate overloads end in Build, which creates the tree unparented, attaches it, applies the
// given pose, sets the fields and wakes it last. Components therefore wake under their final
// parent and at their final place.
const std::string& Template::Name() const { return root_.GetText("name"); }

std::shared_ptr<Template> Template::FromBytes(std::string bytes, const std::string& resourcePath)
{
    Json::JsonValue root = Json::JsonDocument::Parse(bytes, resourcePath);
    if (!root.IsObject() || !root.HasKey("name"))
        root.Fail("a template is one object description with a \"name\"");
    return std::make_shared<Template>(std::move(root));
}

namespace {
GameObject* Build(const Template& source, Transform* parent, const Vector3* position, const Quaternion* rotation)
{
    SceneBuilder builder;
    GameObject* root = nullptr;
    try {
        root = builder.Build(source.Root(), nullptr);
    } catch (const Json::JsonError& error) {
        Log::Error(std::string("Cannot instantiate template: ") + error.what());
        return nullptr;
    }
    Transform& t = root->GetTransform();
    // Passing false keeps the described pose as the local one. A root described at (1, 0, 0) under
    // an unrotated, unscaled parent at (5, 0, 0) lands at (6, 0, 0), unless a world position is
    // given below.
    if (parent)
        t.SetParent(parent, false);
    if (position)
        t.SetPosition(*position);
    if (rotation)
        t.SetRotation(*rotation);
    builder.ApplyFields({root}, true);
    builder.Wake({root});
    return root;
}
} // namespace

GameObject* Instantiate(const Template& source, Vector3 position, Quaternion rotation, Transform* parent)
{
    return Build(source, parent, &position, &rotation);
}

GameObject* Instantiate(const Template& source, Transform* parent) { return Build(source, parent, nullptr, nullptr); }

GameObject* Instantiate(const std::string& templatePath, Vector3 position, Quaternion rotation, Transform* parent)
{
    auto source = Resources::Load<Template>(templatePath);
    if (!source)
        return nullptr;
    return Instantiate(*source, position, rotation, parent);
}

} // namespace Brenso::Engine
