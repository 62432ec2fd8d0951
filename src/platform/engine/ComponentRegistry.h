// Component types by name, so scene and template files can create them and set their designer
// fields. Register a type in its .cpp, inside its namespace:
//   BRENSO_REGISTER_COMPONENT(Door)
// The name in the files is the unqualified class name. Because registration runs from a static
// initializer, an executable must link libraries holding file-only components as whole archives
// (CMake: $<LINK_LIBRARY:WHOLE_ARCHIVE,brenso_game_xyz>).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include "platform/engine/Component.h"
#include "platform/engine/FieldSet.h"
#include "platform/engine/ReferenceResolver.h"
#include "platform/json/JsonValue.h"

namespace Brenso::Engine {

class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;
    // Reads the "fields" object of a file onto a component; unknown keys are reported once each.
    using FieldApplier = std::function<void(Component&, const Json::JsonValue&, const ReferenceResolver&)>;

    template <class T> static bool Register(std::string name)
    {
        return RegisterType(
            std::move(name), std::type_index(typeid(T)),
            []() -> std::unique_ptr<Component> { return Component::Make<T>(); },
            [](Component& c, const Json::JsonValue& fields, const ReferenceResolver& resolver) {
                static const FieldSet<T> set = [] {
                    FieldSet<T> f;
                    if constexpr (requires { T::Describe(f); })
                        T::Describe(f);
                    return f;
                }();
                ApplyFieldSet(static_cast<T&>(c), set, fields, resolver);
            });
    }

    static bool RegisterType(std::string name, std::type_index type, Factory factory, FieldApplier applier);
    static bool IsRegistered(std::string_view name);
    // Null when the name is unknown.
    static std::unique_ptr<Component> Create(std::string_view name);
    // Throws Json::JsonError on a field of the wrong kind or a bad reference.
    static void ApplyFields(Component& component, const Json::JsonValue& fields, const ReferenceResolver& resolver);
    // The registered name of a component's type, or empty.
    static std::string NameOf(const Component& component);

private:
    template <class T>
    static void ApplyFieldSet(T& self, const FieldSet<T>& set, const Json::JsonValue& fields,
                              const ReferenceResolver& resolver)
    {
        for (const std::string& key : fields.Keys()) {
            bool known = false;
            for (const auto& entry : set.Entries())
                if (entry.key == key) {
                    entry.read(fields.At(key), self, resolver);
                    known = true;
                }
            if (!known)
                ReportUnknownField(fields, key);
        }
    }
    static void ReportUnknownField(const Json::JsonValue& fields, const std::string& key);
};

} // namespace Brenso::Engine

#define BRENSO_REGISTER_COMPONENT(Type)                                                                                \
    [[maybe_unused]] static const bool brensoRegistered_##Type =                                                       \
        ::Brenso::Engine::ComponentRegistry::Register<Type>(#Type);
