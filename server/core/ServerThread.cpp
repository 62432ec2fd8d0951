// In-process server thread.
#include "server/core/ServerThread.h"

#include <pthread.h>
#include <random>
#include <time.h>

namespace Brenso::Server {

// Binds on the caller's thread, so IsRunning() and Error() are settled when the constructor
// returns. After a failed Start no thread exists and Stop() does nothing.
ServerThread::ServerThread(ServerOptions options) : port_(options.port)
{
    server_ = std::make_unique<RoomServer>(std::move(options));
    if (!server_->Start(error_))
        return;
    running_ = true;
    // From here on only this thread drives server_. The 2 ms wait bounds how long an idle loop
    // takes to notice stop_.
    thread_ = std::thread([this] {
        while (!stop_.load(std::memory_order_relaxed))
            server_->RunOnce(2);
        server_->Stop();
    });
}

ServerThread::~ServerThread() { Stop(); }

void ServerThread::Stop()
{
    if (!running_)
        return;
    // Must come before the join, which otherwise would never return.
    stop_ = true;
    thread_.join();
    running_ = false;
}

// Each attempt gets its own copy of the options with a new base port; null means every attempt
// failed.
std::unique_ptr<ServerThread> ServerThread::OnFreePorts(ServerOptions options, int attempts)
{
    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<int> base(20000, 60000);
    for (int i = 0; i < attempts; ++i) {
        options.port = static_cast<std::uint16_t>(base(random));
        auto server = std::make_unique<ServerThread>(options);
        if (server->IsRunning())
            return server;
    }
    return nullptr;
}

double ServerThread::CpuSeconds() const
{
    // After the join there is no thread handle left to ask for a clock.
    if (!running_)
        return 0.0;
    clockid_t clock;
    if (pthread_getcpuclockid(const_cast<std::thread&>(thread_).native_handle(), &clock) != 0)
        return 0.0;
    timespec ts{};
    clock_gettime(clock, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

} // namespace Brenso::Server
