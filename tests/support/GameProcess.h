// Test support: one run of the game executable as a child process. Its standard output and error
// go to files the test reads; the test waits for its end or kills it. The run gets a data folder of
// its own unless its arguments name one with --data. Every wait's budget is scaled for slow builds.
#pragma once

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/WaitBudget.h"

namespace Brenso::Game::Testing {

class GameProcess {
public:
    // storedText: text settings the game finds stored in its data folder (e.g. the player's alias).
    GameProcess(const std::string& executable, const std::vector<std::string>& arguments, const std::string& name,
                const std::vector<std::pair<std::string, std::string>>& storedText = {})
    {
        const std::string stem =
            (std::filesystem::temp_directory_path() / ("brenso-online-" + std::to_string(getpid()) + "-" + name))
                .string();
        outPath_ = stem + ".out";
        errPath_ = stem + ".err";
        dataPath_ = stem + ".data";
        // An earlier test process of the same id may have left its player's data folder.
        std::error_code stale;
        std::filesystem::remove_all(dataPath_, stale);
        if (!storedText.empty()) {
            std::filesystem::create_directories(dataPath_);
            std::ofstream settings(dataPath_ + "/settings.json");
            settings << "{\"int\": {}, \"float\": {}, \"string\": {";
            for (std::size_t i = 0; i < storedText.size(); ++i)
                settings << (i ? ", " : "") << "\"" << storedText[i].first << "\": \"" << storedText[i].second << "\"";
            settings << "}}";
        }
        std::vector<std::string> argv = {executable};
        if (std::find(arguments.begin(), arguments.end(), "--data") == arguments.end())
            argv.insert(argv.end(), {"--data", dataPath_});
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        pid_ = fork();
        if (pid_ == 0) {
            if (std::FILE* out = std::fopen(outPath_.c_str(), "w"))
                dup2(fileno(out), STDOUT_FILENO);
            if (std::FILE* err = std::fopen(errPath_.c_str(), "w"))
                dup2(fileno(err), STDERR_FILENO);
            std::vector<char*> raw;
            for (auto& a : argv)
                raw.push_back(const_cast<char*>(a.c_str()));
            raw.push_back(nullptr);
            execv(raw[0], raw.data());
            _exit(127);
        }
    }
    ~GameProcess()
    {
        Kill();
        std::remove(outPath_.c_str());
        std::remove(errPath_.c_str());
        std::error_code ignored;
        std::filesystem::remove_all(dataPath_, ignored);
    }
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    // The exit code, or nothing when the process did not end in time (it is killed then).
    std::optional<int> Wait(std::chrono::milliseconds timeout)
    {
        const auto end = std::chrono::steady_clock::now() + ::Brenso::Testing::WaitBudget(timeout);
        while (pid_ > 0) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
                break;
            }
            if (std::chrono::steady_clock::now() >= end) {
                Kill();
                return std::nullopt;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return exitCode_;
    }
    void Kill()
    {
        if (pid_ <= 0)
            return;
        ::kill(pid_, SIGKILL);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        exitCode_ = std::nullopt;
    }
    // True once the standard error holds text; false when the time is up or the process ended first.
    bool WaitForError(const std::string& text, std::chrono::milliseconds timeout) const
    {
        const auto end = std::chrono::steady_clock::now() + ::Brenso::Testing::WaitBudget(timeout);
        while (std::chrono::steady_clock::now() < end) {
            if (Error().find(text) != std::string::npos)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }
    std::string Output() const { return Read(outPath_); }
    std::string Error() const { return Read(errPath_); }
    // The one JSON line a level run ends with; empty when there is none.
    std::string ResultLine() const { return LastLineStartingWith("{\"level\":"); }
    std::string LastLineStartingWith(const std::string& prefix) const
    {
        std::istringstream lines(Output());
        std::string line, found;
        while (std::getline(lines, line))
            if (line.rfind(prefix, 0) == 0)
                found = line;
        return found;
    }

private:
    static std::string Read(const std::string& path)
    {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    pid_t pid_ = -1;
    std::optional<int> exitCode_;
    std::string outPath_, errPath_, dataPath_;
};

} // namespace Brenso::Game::Testing
