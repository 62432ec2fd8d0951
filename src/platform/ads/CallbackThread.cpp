// Timed job thread of the ads service.
#include "platform/ads/CallbackThread.h"

#include <cstdio>
#include <exception>

namespace Brenso::Ads {

// The thread may enter Run at once, so thread_ is declared last and the mutex, queue and flags
// already exist.
CallbackThread::CallbackThread() : thread_([this] { Run(); }) {}

CallbackThread::~CallbackThread()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    // Waits for a job in progress to return, so the destructor must not run on this thread.
    thread_.join();
}

void CallbackThread::Post(std::function<void()> job, std::chrono::milliseconds delay)
{
    {
        std::lock_guard lock(mutex_);
        // The sequence number keeps keys unique: two jobs due at the same instant get, say, 7 and
        // 8 and run in that order.
        jobs_.emplace(std::make_pair(Clock::now() + delay, ++sequence_), std::move(job));
    }
    wake_.notify_all();
}

void CallbackThread::Run()
{
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (jobs_.empty()) {
            wake_.wait(lock);
            continue;
        }
        auto first = jobs_.begin();
        if (first->first.first > Clock::now()) {
            // A wake-up may mean an earlier job or a stop, so the loop looks again instead of
            // running this one.
            wake_.wait_until(lock, first->first.first);
            continue;
        }
        auto job = std::move(first->second);
        jobs_.erase(first);
        // Released while the job runs, because jobs post their successors through Post, which
        // takes the same mutex.
        lock.unlock();
        try {
            job();
        } catch (const std::exception& error) {
            std::fprintf(stderr, "ads callback failed: %s\n", error.what());
        }
        lock.lock();
    }
}

} // namespace Brenso::Ads
