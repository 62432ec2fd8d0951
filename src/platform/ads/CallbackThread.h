// The ads service's own thread: runs jobs at or after their due time, in due-time order (jobs due
// at the same time in the order posted). Jobs still waiting at destruction are dropped.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

namespace Brenso::Ads {

class CallbackThread {
public:
    using Clock = std::chrono::steady_clock;

    CallbackThread();
    ~CallbackThread();
    CallbackThread(const CallbackThread&) = delete;
    CallbackThread& operator=(const CallbackThread&) = delete;

    void Post(std::function<void()> job, std::chrono::milliseconds delay = {});
    bool OnThisThread() const { return std::this_thread::get_id() == thread_.get_id(); }

private:
    void Run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::map<std::pair<Clock::time_point, std::uint64_t>, std::function<void()>> jobs_;
    std::uint64_t sequence_ = 0;
    bool stopping_ = false;
    std::thread thread_;
};

} // namespace Brenso::Ads
