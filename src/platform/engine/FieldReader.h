// How one designer field is read from a scene or template file. Supported out of the box: bool,
// integers, float, double, std::string, enums (as integers), Vector2/Vector3 ([x, y(, z)]),
// Quaternion (Euler degrees [x, y, z]), Color ([r, g, b(, a)]), Rect ([x, y, w, h]), std::vector
// of any of these, and references Ref<GameObject> / Ref<SomeComponent> (a path within the file;
// "" is none). Another layer adds a type by specialising FieldReader<T>.
#pragma once

#include <string>
#include <type_traits>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Rect.h"
#include "platform/engine/ReferenceResolver.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/json/JsonValue.h"

namespace Brenso::Engine {

template <class T, class Enable = void> struct FieldReader {
    static void Read(const Json::JsonValue& value, T& out, const ReferenceResolver&)
    {
        if constexpr (std::is_enum_v<T>)
            out = static_cast<T>(value.As<std::underlying_type_t<T>>());
        else
            out = value.As<T>();
    }
};

namespace Detail {
std::vector<float> ReadFloats(const Json::JsonValue& value, std::size_t minimum, std::size_t maximum);
GameObject* ResolveReference(const Json::JsonValue& value, const ReferenceResolver& resolver);
} // namespace Detail

template <> struct FieldReader<Vector2> {
    static void Read(const Json::JsonValue& v, Vector2& out, const ReferenceResolver&)
    {
        auto f = Detail::ReadFloats(v, 2, 2);
        out = {f[0], f[1]};
    }
};
template <> struct FieldReader<Vector3> {
    static void Read(const Json::JsonValue& v, Vector3& out, const ReferenceResolver&)
    {
        auto f = Detail::ReadFloats(v, 2, 3);
        out = {f[0], f[1], f.size() > 2 ? f[2] : 0.0f};
    }
};
template <> struct FieldReader<Quaternion> {
    static void Read(const Json::JsonValue& v, Quaternion& out, const ReferenceResolver&)
    {
        auto f = Detail::ReadFloats(v, 3, 3);
        out = Quaternion::Euler(f[0], f[1], f[2]);
    }
};
template <> struct FieldReader<Color> {
    static void Read(const Json::JsonValue& v, Color& out, const ReferenceResolver&)
    {
        auto f = Detail::ReadFloats(v, 3, 4);
        out = {f[0], f[1], f[2], f.size() > 3 ? f[3] : 1.0f};
    }
};
template <> struct FieldReader<Rect> {
    static void Read(const Json::JsonValue& v, Rect& out, const ReferenceResolver&)
    {
        auto f = Detail::ReadFloats(v, 4, 4);
        out = {f[0], f[1], f[2], f[3]};
    }
};
template <class T> struct FieldReader<Ref<T>> {
    static void Read(const Json::JsonValue& v, Ref<T>& out, const ReferenceResolver& resolver)
    {
        GameObject* target = Detail::ResolveReference(v, resolver);
        if constexpr (std::is_same_v<T, GameObject>) {
            out = target;
        } else {
            T* component = target ? target->GetComponent<T>() : nullptr;
            if (target && !component)
                v.Fail("object \"" + v.AsText() + "\" has no component of the referenced type");
            out = component;
        }
    }
};
template <class T> struct FieldReader<std::vector<T>> {
    static void Read(const Json::JsonValue& v, std::vector<T>& out, const ReferenceResolver& resolver)
    {
        out.clear();
        for (const Json::JsonValue& element : v.Elements()) {
            T item{};
            FieldReader<T>::Read(element, item, resolver);
            out.push_back(std::move(item));
        }
    }
};

} // namespace Brenso::Engine
