// The working part of the realtime database client: one worker thread that owns the store and
// applies operations in the order they were issued. Shared by the client and (weakly) by its
// references.
#pragma once

#include <chrono>
#include <deque>
#include <memory>
#include <mutex>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/cloud/CloudOptions.h"
#include "platform/cloud/DataSnapshot.h"
#include "platform/cloud/DatabasePath.h"
#include "platform/cloud/Task.h"
#include "platform/cloud/Worker.h"

namespace Brenso::Cloud {

class NodeStore;

// What the next read does instead of a plain read (test hook).
struct ReadScript {
    enum class Outcome { Read, Fail, Cancel };
    Outcome outcome = Outcome::Read;
    // Held back this long on the worker before it completes.
    std::chrono::milliseconds delay{0};
};

class DatabaseCore {
public:
    DatabaseCore(CloudOptions options, std::string address);
    ~DatabaseCore();

    const CloudOptions& Options() const { return options_; }

    void SetAddress(std::string address);
    std::string Address() const;
    void SetPersistenceEnabled(bool enabled);
    bool PersistenceEnabled() const;
    void KeepSynced(const std::string& path, bool keep);
    bool IsKeptSynced(const std::string& path) const;

    Task<Nothing> Set(const std::string& path, nlohmann::json value);
    Task<DataSnapshot> Read(const std::string& path);

    void ScriptNextRead(ReadScript script);
    void Drain() { worker_.Drain(); }

private:
    // Worker side: the store of `address` (the one in force when the operation was issued),
    // opened on first use.
    NodeStore& Store(const std::string& address);
    std::optional<DatabasePath> CheckPath(const std::string& path, const char* operation) const;

    CloudOptions options_;
    mutable std::mutex mutex_;
    std::string address_;
    bool persistence_ = true;
    std::set<std::string> synced_;
    std::deque<ReadScript> readScripts_;

    // Touched on the worker only.
    std::string openAddress_;
    std::unique_ptr<NodeStore> store_;

    Worker worker_; // last: stops (after running what is queued) before the store goes away
};

} // namespace Brenso::Cloud
