// Swap-and-run keeps the lock out of the actions, so an action may post again.
#include "platform/engine/Dispatcher.h"

#include <atomic>
#include <exception>
#include <mutex>
#include <vector>

#include "platform/engine/Log.h"

namespace Brenso::Engine {

namespace {
// Never destroyed: a background worker (the cloud store's) may still finish a job and post its
// completion while the process's statics are destroyed at exit.
std::mutex& Mutex()
{
    static auto* mutex = new std::mutex;
    return *mutex;
}
std::vector<std::function<void()>>& Queue()
{
    static auto* queue = new std::vector<std::function<void()>>;
    return *queue;
}
// Whether the queue may hold anything: set under the lock by a post, so a frame with nothing
// posted drains without taking the lock.
constinit std::atomic<bool> posted{false};
} // namespace

void Dispatcher::Post(std::function<void()> action)
{
    std::lock_guard lock(Mutex());
    Queue().push_back(std::move(action));
    posted.store(true, std::memory_order_release);
}

void Dispatcher::Drain()
{
    if (!posted.load(std::memory_order_acquire))
        return;
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(Mutex());
        batch.swap(Queue());
        posted.store(false, std::memory_order_relaxed);
    }
    for (auto& action : batch) {
        try {
            action();
        } catch (const std::exception& error) {
            Log::Error(std::string("Exception in a posted action: ") + error.what());
        }
    }
}

void Dispatcher::Clear()
{
    std::lock_guard lock(Mutex());
    Queue().clear();
    posted.store(false, std::memory_order_relaxed);
}

} // namespace Brenso::Engine
