// One background thread that runs jobs one at a time in the order they were posted, so that the
// operations of a service apply in issue order. The destructor runs every job already posted and
// then joins: a write issued before shutdown is never dropped.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace Brenso::Cloud {

class Worker {
public:
    explicit Worker(std::string name);
    ~Worker();
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    void Post(std::function<void()> job);
    // Blocks until every job posted before this call has run.
    void Drain();
    // For a job: sleeps up to `duration`, cut short when the worker is shutting down.
    void Pause(std::chrono::milliseconds duration);
    bool OnWorkerThread() const { return std::this_thread::get_id() == thread_.get_id(); }

private:
    void Run();

    std::string name_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    bool stopping_ = false;
    std::thread thread_;
};

} // namespace Brenso::Cloud
