/*
 * Checks that log output goes to the terminal and to a file independently: the terminal level
 * filters what reaches stderr, while an open file takes lines of any level. The tests point Log at
 * a path made unique by the process id, capture stderr around the writes and compare exact text.
 * Level and file are static state of Log, shared by the whole process, so TearDown resets both
 * after each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "platform/engine/Log.h"

namespace Brenso::Engine {
namespace {

std::string ReadAll(const std::filesystem::path& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The terminal shows what went wrong; the file keeps every line, diagnostics included.
class LogFileTest : public ::testing::Test {
protected:
    std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("brenso-log-" + std::to_string(::getpid()) + ".txt");

    void TearDown() override
    {
        Log::SetTerminalLevel(Log::Level::Info);
        // An empty path detaches Log from the file, so nothing holds it when it is removed below.
        Log::SetFile({});
        std::filesystem::remove(file);
    }

    void WriteEachLevel()
    {
        Log::Info("fi:0");
        Log::Warning("slow frame");
        Log::Error("cannot read level 3");
    }
};

TEST_F(LogFileTest, TerminalShowsOnlyWarningsAndErrorsWhileTheFileKeepsEveryLine)
{
    ASSERT_TRUE(Log::SetFile(file));
    Log::SetTerminalLevel(Log::Level::Warning);
    ::testing::internal::CaptureStderr();
    WriteEachLevel();
    const std::string terminal = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(terminal, "warning: slow frame\nerror: cannot read level 3\n");
    EXPECT_EQ(ReadAll(file), "fi:0\nwarning: slow frame\nerror: cannot read level 3\n");
}

TEST_F(LogFileTest, VerboseTerminalShowsEveryLineAndAClosedFileTakesNoMore)
{
    ASSERT_TRUE(Log::SetFile(file));
    // Logged before the capture begins, so it counts for the file check but not for the stderr
    // one.
    Log::Info("before close");
    ASSERT_TRUE(Log::SetFile({}));
    ::testing::internal::CaptureStderr();
    WriteEachLevel();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "fi:0\nwarning: slow frame\nerror: cannot read level 3\n");
    EXPECT_EQ(ReadAll(file), "before close\n");
}

TEST_F(LogFileTest, AFileThatCannotBeOpenedIsReportedAndTheTerminalStillShowsTheLines)
{
    EXPECT_FALSE(Log::SetFile(file / "no-such-folder" / "log.txt"));
    ::testing::internal::CaptureStderr();
    Log::Warning("still here");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "warning: still here\n");
}

} // namespace
} // namespace Brenso::Engine
