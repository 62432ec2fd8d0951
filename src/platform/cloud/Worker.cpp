// Single-thread job queue of the cloud services.
#include "platform/cloud/Worker.h"

#include <cstdio>
#include <exception>
#include <future>

namespace Brenso::Cloud {

Worker::Worker(std::string name) : name_(std::move(name)), thread_([this] { Run(); }) {}

Worker::~Worker()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void Worker::Post(std::function<void()> job)
{
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_all();
}

void Worker::Drain()
{
    if (OnWorkerThread())
        return;
    std::promise<void> done;
    auto future = done.get_future();
    Post([&done] { done.set_value(); });
    future.wait();
}

void Worker::Pause(std::chrono::milliseconds duration)
{
    std::unique_lock lock(mutex_);
    wake_.wait_for(lock, duration, [this] { return stopping_; });
}

void Worker::Run()
{
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (jobs_.empty())
                return; // stopping and nothing left to run
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        try {
            job();
        } catch (const std::exception& error) {
            // A job reports its own failures through its task; this only guards the thread.
            std::fprintf(stderr, "%s worker: job failed: %s\n", name_.c_str(), error.what());
        }
    }
}

} // namespace Brenso::Cloud
