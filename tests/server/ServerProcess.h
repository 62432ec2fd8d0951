// Test support: brenso-server as a child process on free loopback ports, stopped by the test with
// the signal it chooses. Its standard error goes to a file the test can read.
#pragma once

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/WaitBudget.h"

namespace Brenso::Rooms::Testing {

class ServerProcess {
public:
    explicit ServerProcess(std::vector<std::string> extraArguments = {})
    {
        std::mt19937 random(std::random_device{}());
        std::uniform_int_distribution<int> base(20000, 60000);
        logPath_ = "/tmp/brenso-server-test-" + std::to_string(getpid()) + "-" + std::to_string(random()) + ".log";
        for (int attempt = 0; attempt < 30 && pid_ <= 0; ++attempt) {
            port_ = static_cast<std::uint16_t>(base(random));
            std::vector<std::string> arguments = {BRENSO_SERVER_EXE, "--port", std::to_string(port_)};
            arguments.insert(arguments.end(), extraArguments.begin(), extraArguments.end());
            Spawn(arguments);
            if (!WaitListening())
                Kill(SIGKILL);
        }
    }
    ~ServerProcess()
    {
        Kill(SIGKILL);
        std::remove(logPath_.c_str());
    }
    bool IsRunning() const { return pid_ > 0; }
    std::uint16_t Port() const { return port_; }
    // Sends the signal and waits for the process to end.
    void Kill(int signal)
    {
        if (pid_ <= 0)
            return;
        ::kill(pid_, signal);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
    }
    std::string Log() const
    {
        std::ifstream in(logPath_);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    void Spawn(const std::vector<std::string>& arguments)
    {
        const pid_t pid = fork();
        if (pid == 0) {
            std::FILE* log = std::fopen(logPath_.c_str(), "w");
            if (log)
                dup2(fileno(log), STDERR_FILENO);
            std::vector<char*> argv;
            for (const auto& a : arguments)
                argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        pid_ = pid;
    }
    // Until the server says it listens, or ends (its ports were taken: try others). A slow start
    // on a loaded machine is waited for, not mistaken for a taken port.
    bool WaitListening()
    {
        const auto end = std::chrono::steady_clock::now() + ::Brenso::Testing::WaitBudget(std::chrono::seconds(20));
        while (std::chrono::steady_clock::now() < end) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                return false;
            }
            if (Log().find("name server on") != std::string::npos)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    pid_t pid_ = -1;
    std::uint16_t port_ = 0;
    std::string logPath_;
};

} // namespace Brenso::Rooms::Testing
