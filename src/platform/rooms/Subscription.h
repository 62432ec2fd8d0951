// A registration that ends when this object is destroyed or cancelled. Safe to outlive the client.
#pragma once

#include <functional>

namespace Brenso::Rooms {

// Carries a cancel callback that moves with the object and cannot be copied, so ownership passes
// on whole and ending the subscription twice calls it once.
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
    // A moved-from std::function may still hold a target, so it is cleared by hand.
    Subscription(Subscription&& other) noexcept : cancel_(std::move(other.cancel_)) { other.cancel_ = nullptr; }
    Subscription& operator=(Subscription&& other) noexcept
    {
        if (this != &other) {
            Cancel();
            cancel_ = std::move(other.cancel_);
            other.cancel_ = nullptr;
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Cancel(); }

    void Cancel()
    {
        if (cancel_) {
            // Emptied before the call, so a callback that comes back to this object finds nothing
            // left to run.
            auto cancel = std::move(cancel_);
            cancel_ = nullptr;
            cancel();
        }
    }
    bool IsActive() const { return static_cast<bool>(cancel_); }

private:
    std::function<void()> cancel_;
};

} // namespace Brenso::Rooms
