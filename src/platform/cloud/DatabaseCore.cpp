// Worker-side application of database operations, in issue order.
#include "platform/cloud/DatabaseCore.h"

#include <algorithm>
#include <stdexcept>

#include "platform/cloud/NodeStore.h"
#include "platform/cloud/ServerValue.h"

namespace Brenso::Cloud {

namespace {

constexpr const char* EmbeddedScheme = "embedded:";

// "embedded:<name>" names the file <data folder>/<name>.sqlite3; the name is a plain word so an
// address can never point outside the data folder.
std::optional<std::string> EmbeddedFileName(const std::string& address)
{
    // A plain character test, not a static regex: the worker thread may still open a file while
    // the exit handlers run, and a destroyed static would be used after its end.
    if (address.rfind(EmbeddedScheme, 0) != 0)
        return std::nullopt;
    std::string rest = address.substr(std::string(EmbeddedScheme).size());
    const auto plain = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    };
    // Dots and slashes are not plain characters, so "embedded:main" gives main.sqlite3 while
    // "embedded:../main" is refused, as are an empty name and one over 64 characters.
    if (rest.empty() || rest.size() > 64 || !std::all_of(rest.begin(), rest.end(), plain))
        return std::nullopt;
    return rest + ".sqlite3";
}

std::int64_t NowMilliseconds()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

} // namespace

DatabaseCore::DatabaseCore(CloudOptions options, std::string address)
    : options_(std::move(options)), address_(std::move(address)), worker_("database")
{}

// Defined here because deleting the store needs the complete NodeStore type, which the header only
// forward-declares.
DatabaseCore::~DatabaseCore() = default;

// Affects only operations issued afterwards; those already queued carry their own copy of the
// address.
void DatabaseCore::SetAddress(std::string address)
{
    std::lock_guard lock(mutex_);
    address_ = std::move(address);
}

std::string DatabaseCore::Address() const
{
    std::lock_guard lock(mutex_);
    return address_;
}

void DatabaseCore::SetPersistenceEnabled(bool enabled)
{
    std::lock_guard lock(mutex_);
    persistence_ = enabled;
}

bool DatabaseCore::PersistenceEnabled() const
{
    std::lock_guard lock(mutex_);
    return persistence_;
}

void DatabaseCore::KeepSynced(const std::string& path, bool keep)
{
    std::lock_guard lock(mutex_);
    if (keep)
        synced_.insert(path);
    else
        synced_.erase(path);
}

bool DatabaseCore::IsKeptSynced(const std::string& path) const
{
    std::lock_guard lock(mutex_);
    return synced_.count(path) != 0;
}

// Scripts queue up, and each accepted read takes one from the front, so two calls shape the next
// two reads.
void DatabaseCore::ScriptNextRead(ReadScript script)
{
    std::lock_guard lock(mutex_);
    readScripts_.push_back(script);
}

// Logs the refusal itself, so callers only have to fail their task. The operation is just the word
// used in that log line.
std::optional<DatabasePath> DatabaseCore::CheckPath(const std::string& path, const char* operation) const
{
    auto parsed = DatabasePath::Parse(path);
    if (!parsed)
        options_.Log(LogLevel::Error,
                     std::string("Database ") + operation + " refused: path not allowed: \"" + path + "\"");
    return parsed;
}

// Keeps one store open at a time and reopens when an operation carries a different address. Throws
// on an unsupported address or a failed open; Set and Read catch that and turn it into a task
// error.
NodeStore& DatabaseCore::Store(const std::string& address)
{
    if (!store_ || address != openAddress_) {
        // Closed before the new address is checked, so after a failure store_ is null and the next
        // operation tries to open again instead of using the old store.
        store_.reset();
        auto file = EmbeddedFileName(address);
        if (!file)
            throw std::runtime_error("unsupported database address \"" + address + "\"");
        std::filesystem::create_directories(options_.dataFolder);
        store_ = std::make_unique<NodeStore>(options_.dataFolder / *file);
        // Recorded only once the store is open, so it names the file that store_ really holds.
        openAddress_ = address;
    }
    return *store_;
}

Task<Nothing> DatabaseCore::Set(const std::string& path, nlohmann::json value)
{
    TaskSource<Nothing> source(options_.postToMain);
    // Checked on the caller's thread, so a bad path fails the task without queuing a job.
    auto parsed = CheckPath(path, "write");
    if (!parsed) {
        source.SetError("path not allowed");
        return source.GetTask();
    }
    // Address() is evaluated now, under its lock, and travels with the job, so a later SetAddress
    // cannot redirect this write.
    worker_.Post([this, source, path = *parsed, value = std::move(value), address = Address()]() mutable {
        try {
            // The time passed in is that of the write running on the worker, not of the Set call.
            ServerValue::Resolve(value, NowMilliseconds());
            Store(address).Set(path, value);
            source.SetResult({});
        } catch (const std::exception& error) {
            // Caught here so the failure reaches the caller through the task instead of escaping
            // the worker's job.
            options_.Log(LogLevel::Error, "Database write of \"" + path.ToString() + "\" failed: " + error.what());
            source.SetError(error.what());
        }
    });
    return source.GetTask();
}

Task<DataSnapshot> DatabaseCore::Read(const std::string& path)
{
    TaskSource<DataSnapshot> source(options_.postToMain);
    auto parsed = CheckPath(path, "read");
    if (!parsed) {
        source.SetError("path not allowed");
        return source.GetTask();
    }
    // A default script means a plain read without delay, so an empty queue needs no special case.
    ReadScript script;
    {
        // Taken when the read is issued, so scripts match reads in call order. A read with a
        // refused path has already returned and uses none up.
        std::lock_guard lock(mutex_);
        if (!readScripts_.empty()) {
            script = readScripts_.front();
            readScripts_.pop_front();
        }
    }
    worker_.Post([this, source, path = *parsed, script, address = Address()]() mutable {
        // The delay is spent inside this job, so operations queued behind it wait too and the
        // order holds.
        if (script.delay.count() > 0)
            worker_.Pause(script.delay);
        // Fail and Cancel settle the task without opening or touching the store.
        switch (script.outcome) {
        case ReadScript::Outcome::Fail:
            source.SetError("read failed");
            return;
        case ReadScript::Outcome::Cancel:
            source.SetCancelled("read cancelled");
            return;
        case ReadScript::Outcome::Read:
            break;
        }
        try {
            source.SetResult(DataSnapshot(path.Key(), Store(address).Get(path)));
        } catch (const std::exception& error) {
            options_.Log(LogLevel::Error, "Database read of \"" + path.ToString() + "\" failed: " + error.what());
            source.SetError(error.what());
        }
    });
    return source.GetTask();
}

} // namespace Brenso::Cloud
