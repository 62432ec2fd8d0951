// For test programs that play levels through the runners: every test process gets a data folder
// of its own (stored settings, cloud store), so parallel test processes never share one and no run
// touches the user's real data. The application is shut down once after all tests, so the last
// level scene goes before the process's static objects do.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "platform/engine/Application.h"

namespace {

class IsolatedRunEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        folder_ = std::filesystem::temp_directory_path() / ("brenso-run-" + std::to_string(::getpid()));
        // Process ids come round again: a folder an earlier process of this id left (it crashed or
        // was killed) holds stored settings and progress this run must not start from.
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        // The engine's default data folder is $XDG_DATA_HOME/brenso.
        ::setenv("XDG_DATA_HOME", folder_.c_str(), 1);
    }
    void TearDown() override
    {
        if (Brenso::Engine::Application::IsInitialized())
            Brenso::Engine::Application::Shutdown();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

private:
    std::filesystem::path folder_;
};

const auto* const registered = ::testing::AddGlobalTestEnvironment(new IsolatedRunEnvironment);

} // namespace
