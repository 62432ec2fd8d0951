// Dependency check: the data folder must exist (it is made when missing) and take a file, and
// SQLite must open a database.
#include "platform/cloud/DependencyCheck.h"

#include <fstream>
#include <sqlite3.h>
#include <system_error>
#include <thread>

#include "platform/cloud/Sqlite.h"

namespace Brenso::Cloud {

namespace {

// The steps build on each other: the folder must exist before the probe file can be written, and
// the first failure decides the status. SQLite is tried last.
DependencyStatus Check(const std::filesystem::path& folder)
{
    using Code = DependencyStatus::Code;
    std::error_code error;
    if (folder.empty())
        return {Code::UnavailableMissing, "no data folder"};
    std::filesystem::create_directories(folder, error);
    if (error || !std::filesystem::is_directory(folder))
        return {Code::UnavailableMissing, "data folder cannot be made: " + (error ? error.message() : "not a folder")};
    auto probe = folder / ".cloud-probe";
    {
        // The inner block closes the stream before the probe is removed, since Windows does not
        // delete a file that is still open. If the file could not be opened, the insertion fails
        // as well.
        std::ofstream out(probe, std::ios::trunc);
        if (!(out << "ok"))
            return {Code::UnavailablePermission, "data folder is not writable"};
    }
    // The outcome of the removal is not looked at: a probe left behind is truncated by the next
    // check and does not make the folder unusable.
    std::filesystem::remove(probe, error);
    try {
        // An in-memory database tests SQLite itself, without leaving a file or depending on data
        // already in the folder.
        SqliteConnection check(":memory:");
        check.Execute("CREATE TABLE probe (x)");
    } catch (const std::exception& failure) {
        return {Code::UnavailableOther, std::string("SQLite unusable: ") + failure.what()};
    }
    return {Code::Available, {}};
}

const char* CodeName(DependencyStatus::Code code)
{
    switch (code) {
    case DependencyStatus::Code::Available:
        return "Available";
    case DependencyStatus::Code::UnavailableMissing:
        return "UnavailableMissing";
    case DependencyStatus::Code::UnavailablePermission:
        return "UnavailablePermission";
    case DependencyStatus::Code::UnavailableOther:
        return "UnavailableOther";
    }
    // Reached only by a value outside the enumerators; it gives such a value a name too.
    return "UnavailableOther";
}

} // namespace

std::string DependencyStatus::Text() const
{
    if (IsAvailable())
        return CodeName(code);
    return std::string(CodeName(code)) + ": " + reason;
}

Task<DependencyStatus> CheckAndFixDependenciesAsync(const CloudOptions& options)
{
    TaskSource<DependencyStatus> source(options.postToMain);
    // The detached thread can outlive this call and the caller's options, so it captures its own
    // copies of the source and the folder instead of references.
    std::thread([source, folder = options.dataFolder]() mutable { source.SetResult(Check(folder)); }).detach();
    return source.GetTask();
}

} // namespace Brenso::Cloud
