// brenso-server: the room service (name server and region masters) on loopback by default.
#include <atomic>
#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "server/core/RoomServer.h"

namespace {
// Runs the room server on the main thread: it reads the options, opens the ports, then repeats
// RunOnce until SIGINT or SIGTERM sets the flag, and stops the server so that connected peers are
// told. The exit code is 1 for bad options and 2 when the server cannot start.
std::atomic<bool> stopRequested{false};
void RequestStop(int) { stopRequested = true; }
} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> arguments(argv + 1, argv + argc);
    if (!arguments.empty() && (arguments[0] == "--help" || arguments[0] == "-h")) {
        std::cout << "usage: brenso-server [--port P] [--regions eu,us,asia] [--bind ADDRESS] [--peer-timeout-ms N]\n"
                     "                     [--max-connections N] [--max-per-address N] [--hello-timeout-ms N]\n"
                     "                     [--idle-timeout-ms N]\n";
        return 0;
    }
    std::string error;
    auto options = Brenso::Server::ParseServerOptions(arguments, error);
    if (!options) {
        std::cerr << "brenso-server: " << error << "\n";
        return 1;
    }
    Brenso::Server::RoomServer server(*options);
    if (!server.Start(error)) {
        std::cerr << "brenso-server: " << error << "\n";
        return 2;
    }
    std::signal(SIGINT, RequestStop);
    std::signal(SIGTERM, RequestStop);
    // One pass waits at most 5 ms for traffic, so a stop request is noticed soon after the signal.
    while (!stopRequested)
        server.RunOnce(5);
    server.Stop();
    return 0;
}
