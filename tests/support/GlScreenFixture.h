// A test fixture with the game application in a hidden GL window (GlScreenApp.h) for the test's
// screen, on a data folder of its own. It skips where the machine has no OpenGL context, and in
// the sanitizer builds: Mesa's software driver leaves blocks that LeakSanitizer reports after the
// context is gone, so the release build runs these tests.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/GlScreenApp.h"
#include "tests/support/ProcessTempPath.h"

namespace Brenso::Testing {

class GlScreenFixture : public ::testing::Test {
protected:
    GlScreenFixture(ScreenSize screen, std::string dataName) : screen_(screen), dataName_(std::move(dataName)) {}

    void SetUp() override
    {
#if defined(__SANITIZE_ADDRESS__)
        GTEST_SKIP() << "GL driver allocations are reported as leaks under the sanitizers";
#endif
        data_ = ProcessTempPath(dataName_);
        std::filesystem::remove_all(data_);
        if (!StartGlScreenApp(screen_, data_))
            GTEST_SKIP() << "no OpenGL context on this machine";
    }
    void TearDown() override
    {
        StopGlScreenApp();
        std::filesystem::remove_all(data_);
    }

    const ScreenSize screen_;

private:
    std::string dataName_;
    std::filesystem::path data_;
};

} // namespace Brenso::Testing
