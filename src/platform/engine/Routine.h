// Stepwise routines on C++20 coroutines. A function returning Routine may co_await:
//   WaitFrame{}                 resume in the next frame's routine phase (after Update)
//   WaitSeconds{s}              scaled game time; WaitSecondsRealtime{s} wall time
//   WaitEndOfFrame{}            after this frame has been rendered (read-back, captures)
//   WaitUntil{predicate}        tested once a frame
//   another Routine             runs it to its end first; its waits are this routine's waits
// Component::StartRoutine runs a routine at once up to its first wait and then drives it every
// frame; it stops when the component is destroyed or its object is deactivated. An exception out
// of a routine is logged and ends that routine (and the routines waiting on it).
// A coroutine lambda must not capture (the lambda object dies before the routine resumes): pass
// what it needs as parameters, which the coroutine frame keeps.
// GCC 12 may destroy the temporaries of a suspended co_await a second time when a routine is
// stopped while it waits: keep an awaited object that owns memory (a WaitUntil whose lambda
// captures, a nested routine) in a named local and co_await that.
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace Brenso::Engine {

class Component;

namespace Detail {
enum class WaitKind { None, Frame, Seconds, Realtime, EndOfFrame, Until };

// Shared by the top routine and every routine it awaits.
struct RoutineState {
    std::coroutine_handle<> top;     // owned: destroyed with the state
    std::coroutine_handle<> current; // innermost frame to resume
    WaitKind wait = WaitKind::None;
    double until = 0.0;              // Seconds/Realtime target
    long long frame = 0;             // frame in which the wait began
    std::function<bool()> predicate; // Until
    bool done = false;
    bool stopped = false;
    bool running = false;
    const Component* owner = nullptr;
    ~RoutineState();
};
} // namespace Detail

class Routine {
public:
    struct promise_type {
        Detail::RoutineState* state = nullptr;
        std::coroutine_handle<> parent;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept
    {
        if (this != &o) {
            if (handle_)
                handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine()
    {
        if (handle_)
            handle_.destroy();
    }

    bool Valid() const { return static_cast<bool>(handle_); }
    Handle Release() { return std::exchange(handle_, {}); }

    // co_await of a nested routine.
    struct Awaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        template <class P> std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept
        {
            child.promise().parent = parent;
            child.promise().state = parent.promise().state;
            child.promise().state->current = child;
            return child;
        }
        void await_resume()
        {
            if (child && child.promise().error)
                std::rethrow_exception(child.promise().error);
        }
    };
    Awaiter operator co_await() & noexcept { return {handle_}; }
    Awaiter operator co_await() && noexcept { return {handle_}; }

private:
    Handle handle_;
};

// Returned by StartRoutine; empty when the routine could not start. Safe to keep after the
// routine ended.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<Detail::RoutineState> state) : state_(std::move(state)) {}
    bool Running() const
    {
        auto s = state_.lock();
        return s && !s->done && !s->stopped;
    }
    const std::weak_ptr<Detail::RoutineState>& State() const { return state_; }

private:
    std::weak_ptr<Detail::RoutineState> state_;
};

namespace Detail {
void BeginWait(RoutineState* state, WaitKind kind, double until, std::function<bool()> predicate);
double ScaledNow();
double RealNow();
} // namespace Detail

struct WaitFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const
    {
        Detail::BeginWait(h.promise().state, Detail::WaitKind::Frame, 0.0, {});
    }
    void await_resume() const noexcept {}
};

struct WaitSeconds {
    double seconds = 0.0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const
    {
        Detail::BeginWait(h.promise().state, Detail::WaitKind::Seconds, Detail::ScaledNow() + seconds, {});
    }
    void await_resume() const noexcept {}
};

struct WaitSecondsRealtime {
    double seconds = 0.0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const
    {
        Detail::BeginWait(h.promise().state, Detail::WaitKind::Realtime, Detail::RealNow() + seconds, {});
    }
    void await_resume() const noexcept {}
};

struct WaitEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const
    {
        Detail::BeginWait(h.promise().state, Detail::WaitKind::EndOfFrame, 0.0, {});
    }
    void await_resume() const noexcept {}
};

struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const { return predicate(); }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const
    {
        Detail::BeginWait(h.promise().state, Detail::WaitKind::Until, 0.0, predicate);
    }
    void await_resume() const noexcept {}
};

} // namespace Brenso::Engine
