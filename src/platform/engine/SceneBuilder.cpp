// Object descriptions: see Template.h for the format.
#include "platform/engine/SceneBuilder.h"

#include <algorithm>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldReader.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Template.h"
#include "platform/engine/World.h"
#include "platform/json/JsonError.h"

namespace Brenso::Engine {

// First of three steps: Build makes the objects and queues component fields, ApplyFields fills
// them in once every object exists, and Wake starts the trees. Fields may thus refer to objects
// described further down.
GameObject* SceneBuilder::Build(const Json::JsonValue& d, Transform* parent)
{
    if (!d.IsObject())
        d.Fail("expected an object description");
    if (d.HasKey("template"))
        return BuildFromTemplate(d, parent);
    GameObject* object = World::Get().CreateObject(d.GetText("name"), parent, false);
    try {
        Fill(*object, d);
    } catch (...) {
        DestroyImmediate(object); // nothing half-built stays in the scene
        throw;
    }
    return object;
}

// Layers are laid from the inside out: the template with its own fields, then the overrides, then
// the name and other keys of this description. Later layers win, so the order must stay.
GameObject* SceneBuilder::BuildFromTemplate(const Json::JsonValue& d, Transform* parent)
{
    const std::string& path = d.GetText("template");
    // including_ is the chain of templates being expanded, not a list of all used so far. If A
    // uses B and B uses A, the chain is A, B when A turns up again and the build fails; two
    // siblings may use the same template.
    if (std::find(including_.begin(), including_.end(), path) != including_.end())
        d.Fail("template \"" + path + "\" includes itself");
    std::shared_ptr<Template> source = Resources::Load<Template>(path);
    if (!source)
        d.Fail("template \"" + path + "\" cannot be read");
    // The template's own references are paths below its root, as when it is instantiated alone.
    SceneBuilder inner;
    inner.including_ = including_;
    inner.including_.push_back(path);
    GameObject* object = inner.Build(source->Root(), parent);
    // Must run before the overrides, or the template's queued values would overwrite them.
    inner.ApplyFields({object}, true);
    try {
        if (d.HasKey("overrides"))
            ApplyOverrides(*object, d.At("overrides"));
        if (d.HasKey("name"))
            object->SetName(d.GetText("name"));
        // Adds to what the template made: listed components and children join the existing ones,
        // and only the keys present replace values. Their fields go into this builder's queue, so
        // their references resolve in the outer file.
        Fill(*object, d);
    } catch (...) {
        DestroyImmediate(object);
        throw;
    }
    return object;
}

void SceneBuilder::ApplyOverrides(GameObject& root, const Json::JsonValue& overrides)
{
    if (!overrides.IsObject())
        overrides.Fail("overrides are an object of \"path/Component\": fields");
    // Paths, in the keys and in reference fields alike, start below the template's root.
    const ReferenceResolver resolver({&root}, true);
    for (const std::string& key : overrides.Keys()) {
        const Json::JsonValue fields = overrides.At(key);
        // The last slash parts object from component: "Panel/Button/Image" means the Image on
        // "Panel/Button". A bare "Image" leaves an empty path, which the resolver takes as the
        // template's root.
        const std::size_t slash = key.rfind('/');
        const std::string objectPath = slash == std::string::npos ? std::string() : key.substr(0, slash);
        const std::string type = slash == std::string::npos ? key : key.substr(slash + 1);
        GameObject* target = resolver.Find(objectPath);
        if (!target)
            fields.Fail("no object \"" + objectPath + "\" below the template's root '" + root.Name() + "'");
        Component* component = nullptr;
        // The first component of the type is taken, so an override cannot reach a second one of
        // the same type on that object.
        for (const std::unique_ptr<Component>& candidate : target->Components())
            if (ComponentRegistry::NameOf(*candidate) == type) {
                component = candidate.get();
                break;
            }
        if (!component)
            fields.Fail("'" + target->Name() + "' has no " + type + " component");
        if (!fields.IsObject())
            fields.Fail("expected the fields of " + type);
        // A bad field value is only logged and the next override still applies, whereas a key
        // naming an unknown object or component fails the build.
        try {
            ComponentRegistry::ApplyFields(*component, fields, resolver);
        } catch (const Json::JsonError& error) {
            Log::Error(std::string("Bad field of ") + type + " on '" + target->Name() + "': " + error.what());
        }
    }
}

void SceneBuilder::Fill(GameObject& objectRef, const Json::JsonValue& d)
{
    GameObject* object = &objectRef;
    if (d.HasKey("tag"))
        object->SetTag(d.GetText("tag"));
    if (d.HasKey("layer"))
        object->SetLayer(d.GetInt("layer"));
    if (d.HasKey("active"))
        object->SetActive(d.GetBool("active"));
    // Position, rotation and scale contain no references; the readers just need a resolver
    // argument, so an empty one will do.
    ReferenceResolver none({});
    Transform& t = object->GetTransform();
    if (d.HasKey("position")) {
        Vector3 v;
        FieldReader<Vector3>::Read(d.At("position"), v, none);
        t.SetLocalPosition(v);
    }
    if (d.HasKey("rotation")) {
        Quaternion q;
        FieldReader<Quaternion>::Read(d.At("rotation"), q, none);
        t.SetLocalRotation(q);
    }
    if (d.HasKey("scale")) {
        Vector3 v;
        FieldReader<Vector3>::Read(d.At("scale"), v, none);
        t.SetLocalScale(v);
    }
    if (d.HasKey("components")) {
        for (const Json::JsonValue& c : d.At("components").Elements()) {
            const std::string& type = c.GetText("type");
            std::unique_ptr<Component> component = ComponentRegistry::Create(type);
            // An unknown type costs only this component: the rest of the object and its children
            // are still built.
            if (!component) {
                Log::Error((c.File().empty() ? std::string() : c.File() + ": ") + "unknown component type \"" + type +
                           "\" on '" + object->Name() + "'");
                continue;
            }
            // Taken before the move, which hands ownership to the object and leaves the unique
            // pointer null.
            Component* raw = component.get();
            object->AttachUnwoken(std::move(component));
            if (c.HasKey("enabled"))
                raw->SetEnabled(c.GetBool("enabled"));
            // Queued rather than applied, since the fields may name objects that are not built
            // yet. The weak handle lets ApplyFields skip a component destroyed in the meantime.
            if (c.HasKey("fields"))
                pending_.push_back({Ref<Component>(raw), c.At("fields")});
        }
    }
    // Children use this same builder, so their fields join the same queue. If one fails, the
    // exception passes up through each enclosing Build, which destroys its own object on the way.
    if (d.HasKey("children"))
        for (const Json::JsonValue& child : d.At("children").Elements())
            Build(child, &t);
}

void SceneBuilder::ApplyFields(const std::vector<GameObject*>& roots, bool singleRoot)
{
    ReferenceResolver resolver(roots, singleRoot);
    for (auto& entry : pending_) {
        Component* c = entry.component.Get();
        if (!c)
            continue;
        // An error is logged per component, and the loop goes on with the next one.
        try {
            ComponentRegistry::ApplyFields(*c, entry.fields, resolver);
        } catch (const Json::JsonError& error) {
            Log::Error(std::string("Bad field of ") + c->TypeName() + " on '" + c->Name() + "': " + error.what());
        }
    }
    // Emptied so that a second call does not apply the same fields over values changed since.
    pending_.clear();
}

void SceneBuilder::Wake(const std::vector<GameObject*>& roots)
{
    // All roots are marked before the first tree wakes, so code run during waking does not meet a
    // root that is still unmarked.
    for (GameObject* root : roots)
        if (root->IsAlive())
            World::Get().MarkWoken(*root);
    // Checked again because waking one tree can destroy another root.
    for (GameObject* root : roots)
        if (root->IsAlive())
            World::Get().WakeTree(*root);
}

} // namespace Brenso::Engine
