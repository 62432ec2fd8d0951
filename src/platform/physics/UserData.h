// UserData and ObjectRef: what the game hangs on bodies and fixtures. ObjectRef is a typed
// pointer that the engine never dereferences; UserData is empty, a text or an ObjectRef.
#pragma once

#include <string>
#include <variant>

namespace Brenso::Physics {

class ObjectRef {
public:
    constexpr ObjectRef() = default;
    template <typename T> static ObjectRef Of(T* object)
    {
        ObjectRef r;
        r.pointer_ = const_cast<void*>(static_cast<const void*>(object));
        r.type_ = object ? &TypeTag<T> : nullptr;
        return r;
    }
    // The pointer when it was stored as exactly T*, else null.
    template <typename T> T* As() const { return type_ == &TypeTag<T> ? static_cast<T*>(pointer_) : nullptr; }
    void* Pointer() const { return pointer_; }
    bool IsNull() const { return pointer_ == nullptr; }
    friend bool operator==(const ObjectRef&, const ObjectRef&) = default;

private:
    template <typename T> static inline const char TypeTag = 0;
    void* pointer_ = nullptr;
    const void* type_ = nullptr;
};

class UserData {
public:
    UserData() = default;
    UserData(std::string text) : value_(std::move(text)) {}
    UserData(const char* text) : value_(std::string(text)) {}
    UserData(ObjectRef object) : value_(object) {}
    template <typename T> static UserData Of(T* object) { return UserData(ObjectRef::Of(object)); }

    bool IsEmpty() const { return std::holds_alternative<std::monostate>(value_); }
    bool IsText() const { return std::holds_alternative<std::string>(value_); }
    bool IsObject() const { return std::holds_alternative<ObjectRef>(value_); }
    // The text, or empty when it holds none.
    const std::string& Text() const
    {
        static const std::string empty;
        const auto* text = std::get_if<std::string>(&value_);
        return text ? *text : empty;
    }
    ObjectRef Object() const
    {
        const auto* object = std::get_if<ObjectRef>(&value_);
        return object ? *object : ObjectRef();
    }
    template <typename T> T* As() const { return Object().As<T>(); }

private:
    std::variant<std::monostate, std::string, ObjectRef> value_;
};

} // namespace Brenso::Physics
