// Test support: a real room server on free loopback ports (in this process or as a brenso-server
// process), clients that record their notices, and pumping until a condition holds.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/rooms/RoomClient.h"
#include "server/core/ServerThread.h"
#include "tests/platform/rooms/NoticeRecorder.h"
#include "tests/support/WaitBudget.h"

namespace Brenso::Rooms::Testing {

// Connects real room clients to a server that runs in the test's own process. InProcessServer
// starts the server on free ports and collects its log; a TestClient is pointed at its Port and
// records notices and log lines. Tests wait through PumpUntil or PumpFor, which service the given
// clients in turn on the calling thread.
inline constexpr const char* TestAppId = "brenso-test";

struct TestClient {
    RoomClient client;
    NoticeRecorder notices;
    std::vector<std::string> log;

    TestClient(std::uint16_t port, const std::string& nickName, const std::string& appId = TestAppId)
    {
        client.Settings().appId = appId;
        client.Settings().nameServerPort = port;
        client.Settings().connectTimeoutMs = 2000;
        client.Settings().pingTimeoutMs = 1000;
        client.SetNickName(nickName);
        // The log hook keeps this object's address, so a TestClient must stay where it was built.
        client.SetLog([this](const std::string& line) { log.push_back(line); });
        notices.client = &client;
        client.AddListener(&notices);
    }
};

// Pumps every client until the condition holds or the time is up.
inline bool PumpUntil(const std::vector<TestClient*>& clients, const std::function<bool()>& done, int timeoutMs = 4000)
{
    const auto end =
        std::chrono::steady_clock::now() + ::Brenso::Testing::WaitBudget(std::chrono::milliseconds(timeoutMs));
    while (std::chrono::steady_clock::now() < end) {
        for (auto* c : clients)
            c->client.Pump();
        if (done())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // One last check, for a condition that came true during the final sleep.
    return done();
}

inline void PumpFor(const std::vector<TestClient*>& clients, int ms)
{
    // The condition never holds, so the loop uses up the whole budget that WaitBudget makes of ms.
    PumpUntil(
        clients, [] { return false; }, ms);
}

class InProcessServer {
public:
    explicit InProcessServer(std::vector<std::string> regions = {"eu", "us", "asia"})
    {
        Server::ServerOptions options;
        options.regions = std::move(regions);
        options.peerTimeoutMs = 1000;
        options.lobbyUpdateIntervalMs = 20;
        options.log = [this](const std::string& line) {
            // The server may log while the test reads, so both sides take the lock.
            std::lock_guard lock(mutex_);
            log_.push_back(line);
        };
        thread_ = Server::ServerThread::OnFreePorts(options);
    }
    bool IsRunning() const { return thread_ && thread_->IsRunning(); }
    // Needs a started thread_; check IsRunning first, as the fixture's SetUp does.
    std::uint16_t Port() const { return thread_->Port(); }
    void Stop() { thread_->Stop(); }
    std::vector<std::string> Log() const
    {
        std::lock_guard lock(mutex_);
        return log_;
    }
    bool LogContains(const std::string& part) const
    {
        for (const auto& line : Log())
            if (line.find(part) != std::string::npos)
                return true;
        return false;
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> log_;
    // Last member, so it is destroyed first, and mutex_ and log_ outlive the log callback that
    // uses them.
    std::unique_ptr<Server::ServerThread> thread_;
};

} // namespace Brenso::Rooms::Testing
