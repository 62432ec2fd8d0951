// The dependency check reports "Available" or a reason, and its result reaches the main thread.
#include <gtest/gtest.h>

#include <fstream>

#include "CloudTestSupport.h"
#include "platform/cloud/DependencyCheck.h"

using namespace Brenso::Cloud;

namespace {

// Two tests run the asynchronous check on a temporary environment: one with a folder nested below
// the environment's own data folder, read through a main-thread continuation, and one with a
// folder that cannot be made, read by waiting on the task.
TEST(DependencyCheck, WritableDataFolderIsAvailableAndArrivesOnTheMainThread)
{
    CloudTest::Environment env;
    auto options = env.Options();
    options.dataFolder /= "made-on-demand";
    std::optional<DependencyStatus> status;
    CheckAndFixDependenciesAsync(options).ContinueOnMainThread(
        [&](const Task<DependencyStatus>& done) { status = done.Result(); });
    ASSERT_TRUE(env.main.DrainUntil([&] { return status.has_value(); }));
    EXPECT_TRUE(status->IsAvailable());
    EXPECT_EQ(status->Text(), "Available");
    EXPECT_TRUE(std::filesystem::is_directory(options.dataFolder));
}

TEST(DependencyCheck, DataFolderThatCannotExistIsReportedWithAReason)
{
    CloudTest::Environment env;
    // With a regular file in the parent's place the directory cannot be made. The temporary stream
    // closes at the end of this statement, so the file is on disk before the check.
    std::ofstream(env.folder.Path() / "plain-file") << "x";
    auto options = env.Options();
    options.dataFolder = env.folder.Path() / "plain-file" / "data";
    auto task = CheckAndFixDependenciesAsync(options);
    ASSERT_TRUE(task.Wait(CloudTest::Patience));
    EXPECT_FALSE(task.Result().IsAvailable());
    EXPECT_EQ(task.Result().Text().rfind("UnavailableMissing: ", 0), 0u) << task.Result().Text();
}

} // namespace
