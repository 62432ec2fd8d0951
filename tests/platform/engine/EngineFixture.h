// A fresh engine per test: temporary data and asset folders, captured log, frame-by-frame time.
// Worker threads log too, so the captured lines are guarded while the test reads them.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/Log.h"

namespace Brenso::Engine::Testing {

// Each test runs against a headless engine started on its own temporary folders and shut down
// afterwards. SetUp installs the log capture before starting the engine, so start-up messages are
// recorded too. Tests then write assets, step frames and count log lines. A derived fixture that
// overrides SetUp has to call this one before it uses the engine.
class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The suite, the test name and the process id together keep test processes running side by
        // side out of each other's folders.
        root_ = std::filesystem::temp_directory_path() / ("brenso-engine-" + std::string(info->test_suite_name()) +
                                                          "-" + info->name() + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "assets");
        std::filesystem::create_directories(root_ / "data");
        // The callback holds this fixture's address, so it has to be removed before the fixture is
        // destroyed.
        Log::SetCapture([this](Log::Level level, const std::string& line) {
            std::lock_guard lock(logMutex_);
            log_.push_back({level, line});
        });
        ApplicationOptions options;
        options.headless = true;
        options.assetRoots = {root_ / "assets"};
        options.dataPath = root_ / "data";
        options.fixedDeltaTime = 0.02f;
        Application::Init(options);
    }
    void TearDown() override
    {
        // The engine stops while the capture is still installed, so lines logged during shutdown
        // have somewhere to go. The folders are removed last.
        Application::Shutdown();
        Log::SetCapture({});
        std::filesystem::remove_all(root_);
    }

    void WriteAsset(const std::string& relative, const std::string& content)
    {
        const auto path = root_ / "assets" / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << content;
    }

    // Counts lines, not occurrences: a line that contains the text twice adds one.
    int CountLog(Log::Level level, const std::string& part) const
    {
        std::lock_guard lock(logMutex_);
        int n = 0;
        for (const auto& [l, line] : log_)
            if (l == level && line.find(part) != std::string::npos)
                ++n;
        return n;
    }

    // The default frame of 1/60 s, about 0.0167 s, is shorter than the 0.02 s fixed step, so one
    // such frame need not contain a fixed update.
    static void Frames(int n, float seconds = 1.0f / 60.0f) { Application::RunFrames(n, seconds); }

    std::filesystem::path root_;
    std::vector<std::pair<Log::Level, std::string>> log_;
    mutable std::mutex logMutex_;
};

} // namespace Brenso::Engine::Testing
