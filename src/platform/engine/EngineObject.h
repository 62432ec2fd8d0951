// Base of everything the engine can destroy (scene objects and components). Each carries a shared
// life flag so weak handles (Ref) read as null once the object is destroyed, instead of dangling.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

namespace Brenso::Engine {

class EngineObject {
public:
    EngineObject() : life_(std::make_shared<bool>(true)) {}
    EngineObject(const EngineObject&) = delete;
    EngineObject& operator=(const EngineObject&) = delete;
    virtual ~EngineObject() { MarkDead(); }

    // False from the moment the object is destroyed (DestroyImmediate or the end-of-frame pass).
    bool IsAlive() const { return *life_; }
    // True once Destroy was asked for, even before the deferred pass runs.
    // A flag of the object's own, no read through the life flag: dying marks it too, and frame
    // passes ask it of every entry.
    bool IsDestroying() const { return destroying_; }

    const std::shared_ptr<bool>& LifeFlag() const { return life_; }
    // Grows whenever an object dies: while it stands still, every object alive before still is.
    static std::uint64_t Endings() { return endings_.load(std::memory_order_relaxed); }

protected:
    void MarkDead()
    {
        destroying_ = true;
        *life_ = false;
        endings_.fetch_add(1, std::memory_order_relaxed);
    }
    void MarkDestroying() { destroying_ = true; }

private:
    friend class World;
    std::shared_ptr<bool> life_;
    bool destroying_ = false;
    static inline std::atomic<std::uint64_t> endings_{0};
};

} // namespace Brenso::Engine
