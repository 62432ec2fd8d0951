// Shared fixture parts of the cloud tests: a private data folder, a stand-in main thread that
// runs posted work only when the test drains it, and captured console lines.
#pragma once

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "platform/cloud/CloudOptions.h"
#include "tests/support/WaitBudget.h"

namespace CloudTest {

// Gives each cloud test its own surroundings: Environment combines a folder, a work queue and a
// log, and Options wires them into the cloud options. Code under test may post work or log from
// other threads, so the queue and the log are guarded by mutexes. Posted work waits until the test
// calls Drain or DrainUntil, and runs on the thread that calls them. The folder is emptied on
// creation and deleted with its object.
class TempFolder {
public:
    TempFolder()
    {
        // The counter separates folders within one process, the process id those of tests running
        // side by side.
        static std::atomic<int> counter{0};
        path_ = std::filesystem::temp_directory_path() /
                ("brenso-cloud-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() { std::filesystem::remove_all(path_); }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

class MainQueue {
public:
    void Post(std::function<void()> work)
    {
        std::lock_guard lock(mutex_);
        work_.push_back(std::move(work));
    }
    // Runs what was posted; returns how many ran.
    int Drain()
    {
        // The list is swapped out under the lock and run after its release, so an item may call
        // Post without deadlock. What it posts waits for the next Drain and is not in this count.
        std::vector<std::function<void()>> work;
        {
            std::lock_guard lock(mutex_);
            work.swap(work_);
        }
        for (auto& item : work)
            item();
        return int(work.size());
    }
    // Drains until `done` holds or the time-out passes.
    bool DrainUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = std::chrono::seconds(5))
    {
        auto end = std::chrono::steady_clock::now() + ::Brenso::Testing::WaitBudget(timeout);
        // The condition is tested before anything is drained, so work already queued stays there
        // if it holds at the start.
        while (!done()) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            Drain();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

private:
    std::mutex mutex_;
    std::vector<std::function<void()>> work_;
};

class LogLines {
public:
    void Add(const std::string& line)
    {
        std::lock_guard lock(mutex_);
        lines_.push_back(line);
    }
    bool Contains(const std::string& part)
    {
        std::lock_guard lock(mutex_);
        for (const auto& line : lines_)
            if (line.find(part) != std::string::npos)
                return true;
        return false;
    }

private:
    std::mutex mutex_;
    std::vector<std::string> lines_;
};

struct Environment {
    TempFolder folder;
    MainQueue main;
    LogLines log;

    Brenso::Cloud::CloudOptions Options()
    {
        Brenso::Cloud::CloudOptions options;
        options.dataFolder = folder.Path();
        // Both callbacks keep a pointer to this environment, so it must neither move nor be
        // destroyed while an object using these options can still call them.
        options.postToMain = [this](std::function<void()> work) { main.Post(std::move(work)); };
        options.log = [this](Brenso::Cloud::LogLevel, const std::string& line) { log.Add(line); };
        return options;
    }
};

constexpr std::chrono::seconds Patience{5};

} // namespace CloudTest
