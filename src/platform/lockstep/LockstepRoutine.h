// A routine timed in simulated seconds. Each co_yield is a wait before the next step:
//   co_yield FixedNumber s   waits s simulated seconds (n ticks: n * tick length)
//   co_yield n (integer)     waits n seconds
//   co_yield nullptr         waits one second (a step that names no wait)
// A routine does nothing until a RoutineScheduler runs it.
#pragma once

#include <concepts>
#include <coroutine>
#include <cstddef>
#include <exception>
#include <utility>

#include "platform/fixed/FixedNumber.h"

namespace Brenso::Lockstep {

class LockstepRoutine {
public:
    struct promise_type {
        FixedNumber wait = FixedNumber::One;
        std::exception_ptr error;

        LockstepRoutine get_return_object() { return LockstepRoutine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        std::suspend_always yield_value(FixedNumber seconds)
        {
            wait = seconds;
            return {};
        }
        template <std::integral N> std::suspend_always yield_value(N seconds)
        {
            wait = FixedNumber::FromInt(static_cast<int64_t>(seconds));
            return {};
        }
        std::suspend_always yield_value(std::nullptr_t)
        {
            wait = FixedNumber::One;
            return {};
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    LockstepRoutine() = default;
    explicit LockstepRoutine(Handle handle) : handle_(handle) {}
    LockstepRoutine(LockstepRoutine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    LockstepRoutine& operator=(LockstepRoutine&& other) noexcept
    {
        if (this != &other) {
            if (handle_)
                handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    LockstepRoutine(const LockstepRoutine&) = delete;
    LockstepRoutine& operator=(const LockstepRoutine&) = delete;
    ~LockstepRoutine()
    {
        if (handle_)
            handle_.destroy();
    }

    bool Valid() const { return static_cast<bool>(handle_); }
    bool Done() const { return !handle_ || handle_.done(); }
    // Runs one step; gives the wait it yielded. Rethrows what the step threw. The step may move
    // this object (a scheduler's list can grow meanwhile), so only the handle is used after it.
    FixedNumber Resume()
    {
        const Handle handle = handle_;
        handle.resume();
        if (handle.promise().error)
            std::rethrow_exception(std::exchange(handle.promise().error, {}));
        return handle.promise().wait;
    }

private:
    Handle handle_;
};

} // namespace Brenso::Lockstep
