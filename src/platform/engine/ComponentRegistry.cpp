// Name -> factory and field applier. The table is a function-local static so registration from
// other translation units' static initializers is safe regardless of order.
#include "platform/engine/ComponentRegistry.h"

#include <map>
#include <unordered_map>

#include "platform/engine/Log.h"

namespace Brenso::Engine {

namespace {
// Keeps two maps in step: name to factory and field applier, and C++ type to name. Creating a
// component needs only the first; applying fields starts from an object, so it goes from type to
// name and then to the applier. RegisterType fills both maps and nothing removes entries, so a
// name found by type can be looked up without a further check.
struct Entry {
    ComponentRegistry::Factory factory;
    ComponentRegistry::FieldApplier applier;
    std::string name;
};
struct Table {
    // The transparent comparator lets a string_view be looked up without building a string.
    std::map<std::string, Entry, std::less<>> byName;
    std::unordered_map<std::type_index, std::string> names;
};
Table& State()
{
    static Table table;
    return table;
}
} // namespace

bool ComponentRegistry::RegisterType(std::string name, std::type_index type, Factory factory, FieldApplier applier)
{
    // emplace keeps the first name given to a type, while the next line overwrites the entry of a
    // repeated name. A type registered as A and then B can be created by either, but NameOf gives
    // A.
    State().names.emplace(type, name);
    State().byName[name] = {std::move(factory), std::move(applier), name};
    return true;
}

bool ComponentRegistry::IsRegistered(std::string_view name)
{
    return State().byName.find(name) != State().byName.end();
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name)
{
    auto it = State().byName.find(name);
    if (it == State().byName.end())
        return nullptr;
    return it->second.factory();
}

void ComponentRegistry::ApplyFields(Component& component, const Json::JsonValue& fields,
                                    const ReferenceResolver& resolver)
{
    // typeid on a polymorphic reference gives the object's most derived type, so a base reference
    // is enough.
    auto name = State().names.find(std::type_index(typeid(component)));
    if (name == State().names.end()) {
        Log::Error("Fields given for an unregistered component type " + component.TypeName());
        return;
    }
    State().byName.find(name->second)->second.applier(component, fields, resolver);
}

std::string ComponentRegistry::NameOf(const Component& component)
{
    auto it = State().names.find(std::type_index(typeid(component)));
    return it == State().names.end() ? std::string() : it->second;
}

void ComponentRegistry::ReportUnknownField(const Json::JsonValue& fields, const std::string& key)
{
    Log::Warning((fields.File().empty() ? std::string() : fields.File() + ": ") + "unknown field \"" + key + "\" at " +
                 fields.Path());
}

} // namespace Brenso::Engine
