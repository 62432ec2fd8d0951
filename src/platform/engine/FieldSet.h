// The designer fields of one component type, named as in the files. A component type describes
// them in a static function that the registry calls once:
//   static void Describe(Brenso::Engine::FieldSet<Door>& f) { f.Field("speed", &Door::speed); }
// A base class that has fields of its own writes a template so every derived type can call it:
//   template <class Self> static void Describe(Brenso::Engine::FieldSet<Self>& f) { ... }
#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/engine/FieldReader.h"
#include "platform/json/JsonValue.h"

namespace Brenso::Engine {

template <class Type> class FieldSet {
public:
    using Reader = std::function<void(const Json::JsonValue&, Type&, const ReferenceResolver&)>;

    template <class M, class Owner> FieldSet& Field(std::string key, M Owner::*member)
    {
        static_assert(std::is_base_of_v<Owner, Type>, "field of another class");
        entries_.push_back({std::move(key), [member](const Json::JsonValue& v, Type& self, const ReferenceResolver& r) {
                                FieldReader<M>::Read(v, static_cast<Owner&>(self).*member, r);
                            }});
        return *this;
    }
    // A field set by code (a setter, a conversion).
    FieldSet& Custom(std::string key, Reader read)
    {
        entries_.push_back({std::move(key), std::move(read)});
        return *this;
    }

    struct Entry {
        std::string key;
        Reader read;
    };
    const std::vector<Entry>& Entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
};

} // namespace Brenso::Engine
