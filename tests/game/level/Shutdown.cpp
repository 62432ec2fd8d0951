// The runs leave their last level scene standing for inspection; the application is shut down
// once after all tests so the scene goes before the process's static objects do.
#include <gtest/gtest.h>

#include "platform/engine/Application.h"

namespace {
class ApplicationShutdown : public ::testing::Environment {
public:
    void TearDown() override
    {
        if (Brenso::Engine::Application::IsInitialized())
            Brenso::Engine::Application::Shutdown();
    }
};
const auto* const registered = ::testing::AddGlobalTestEnvironment(new ApplicationShutdown);
} // namespace
