// Weak handle to a scene object or component: Get() gives null once the target is destroyed. Use it
// for any pointer kept across frames.
#pragma once

#include <memory>
#include <type_traits>

#include "platform/engine/EngineObject.h"

namespace Brenso::Engine {

template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : target_(target), life_(target ? LifeOf(target) : nullptr) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.Get())
    {}

    T* Get() const { return (life_ && *life_) ? target_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    void Reset() { *this = Ref(); }

private:
    static std::shared_ptr<bool> LifeOf(T* target) { return static_cast<const EngineObject*>(target)->LifeFlag(); }

    T* target_ = nullptr;
    std::shared_ptr<bool> life_;
};

template <class T> Ref<T> MakeRef(T* target) { return Ref<T>(target); }

} // namespace Brenso::Engine
