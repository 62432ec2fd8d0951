// The result of an asynchronous cloud operation. The producer (a service's worker thread)
// completes it once as succeeded, faulted or cancelled; consumers attach continuations that run on
// the completing thread (ContinueWith) or are handed to the main thread (ContinueOnMainThread).
// A continuation attached after completion runs at once on the attaching thread.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "platform/cloud/CloudOptions.h"

namespace Brenso::Cloud {

enum class TaskStatus { Running, Succeeded, Faulted, Cancelled };

const char* TaskStatusName(TaskStatus status);

// Value type of tasks that carry no result.
using Nothing = std::monostate;

template <class T> class TaskSource;

template <class T> class Task {
public:
    using Continuation = std::function<void(const Task&)>;

    Task() = default;

    bool Valid() const { return static_cast<bool>(state_); }
    TaskStatus Status() const
    {
        std::lock_guard lock(state_->mutex);
        return state_->status;
    }
    bool IsCompleted() const { return Status() != TaskStatus::Running; }
    bool IsSucceeded() const { return Status() == TaskStatus::Succeeded; }
    bool IsFaulted() const { return Status() == TaskStatus::Faulted; }
    bool IsCancelled() const { return Status() == TaskStatus::Cancelled; }

    // The value of a succeeded task; throws for any other state.
    const T& Result() const
    {
        std::lock_guard lock(state_->mutex);
        if (state_->status != TaskStatus::Succeeded)
            throw std::logic_error("Task result read before success");
        return *state_->value;
    }
    // Why a task faulted or was cancelled; empty otherwise.
    std::string Error() const
    {
        std::lock_guard lock(state_->mutex);
        return state_->error;
    }

    void ContinueWith(Continuation continuation) const
    {
        std::unique_lock lock(state_->mutex);
        if (state_->status == TaskStatus::Running) {
            state_->continuations.push_back(std::move(continuation));
            return;
        }
        lock.unlock();
        continuation(*this);
    }

    // Hands the continuation to the main thread; without a main-thread post it runs like
    // ContinueWith.
    void ContinueOnMainThread(Continuation continuation) const
    {
        MainThreadPost post = state_->post;
        if (!post) {
            ContinueWith(std::move(continuation));
            return;
        }
        ContinueWith([post, continuation = std::move(continuation)](const Task& done) {
            post([continuation, done] { continuation(done); });
        });
    }

    // Blocks until completion or the time-out; true when completed. For tests and shutdown.
    bool Wait(std::chrono::milliseconds timeout) const
    {
        std::unique_lock lock(state_->mutex);
        return state_->completed.wait_for(lock, timeout, [&] { return state_->status != TaskStatus::Running; });
    }

private:
    friend class TaskSource<T>;
    struct State {
        std::mutex mutex;
        std::condition_variable completed;
        TaskStatus status = TaskStatus::Running;
        std::optional<T> value;
        std::string error;
        std::vector<Continuation> continuations;
        MainThreadPost post;
    };
    explicit Task(std::shared_ptr<State> state) : state_(std::move(state)) {}

    std::shared_ptr<State> state_;
};

template <class T> class TaskSource {
public:
    explicit TaskSource(MainThreadPost post = {}) : state_(std::make_shared<typename Task<T>::State>())
    {
        state_->post = std::move(post);
    }

    Task<T> GetTask() const { return Task<T>(state_); }

    void SetResult(T value) { Complete(TaskStatus::Succeeded, std::move(value), {}); }
    void SetError(std::string error) { Complete(TaskStatus::Faulted, std::nullopt, std::move(error)); }
    void SetCancelled(std::string reason = "cancelled")
    {
        Complete(TaskStatus::Cancelled, std::nullopt, std::move(reason));
    }

private:
    void Complete(TaskStatus status, std::optional<T> value, std::string error)
    {
        std::vector<typename Task<T>::Continuation> continuations;
        {
            std::lock_guard lock(state_->mutex);
            if (state_->status != TaskStatus::Running)
                throw std::logic_error("Task completed twice");
            state_->status = status;
            state_->value = std::move(value);
            state_->error = std::move(error);
            continuations.swap(state_->continuations);
        }
        state_->completed.notify_all();
        Task<T> done(state_);
        for (auto& continuation : continuations) {
            try {
                continuation(done);
            } catch (const std::exception& error) {
                // One failing continuation must not stop the others or the producer.
                std::fprintf(stderr, "task continuation failed: %s\n", error.what());
            }
        }
    }

    std::shared_ptr<typename Task<T>::State> state_;
};

} // namespace Brenso::Cloud
