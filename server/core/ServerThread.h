// Runs a RoomServer on a thread of its own, for tests and benchmarks that want the server in the
// same process. Stops and joins on destruction.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "server/core/RoomServer.h"

namespace Brenso::Server {

class ServerThread {
public:
    // Binds the options' ports; on failure IsRunning() is false and Error() says why.
    explicit ServerThread(ServerOptions options);
    ~ServerThread();

    // Tries random free base ports on loopback until one set binds (for parallel tests).
    static std::unique_ptr<ServerThread> OnFreePorts(ServerOptions options, int attempts = 50);

    bool IsRunning() const { return running_; }
    const std::string& Error() const { return error_; }
    std::uint16_t Port() const { return port_; }
    // CPU time the server thread has used so far.
    double CpuSeconds() const;
    void Stop();

private:
    std::unique_ptr<RoomServer> server_;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    bool running_ = false;
    std::string error_;
    std::uint16_t port_ = 0;
};

} // namespace Brenso::Server
