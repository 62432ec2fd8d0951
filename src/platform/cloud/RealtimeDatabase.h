// The realtime database client. Embedded by default: the data lives in a SQLite file in the data
// folder, reached through one worker thread, so operations apply in the order they are issued and
// nothing has to be started. Task continuations run on the worker or, through
// ContinueOnMainThread, on the main thread.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/cloud/CloudOptions.h"
#include "platform/cloud/DatabaseCore.h"
#include "platform/cloud/DatabaseReference.h"

namespace Brenso::Cloud {

class RealtimeDatabase {
public:
    // "embedded:<name>" keeps the data in <data folder>/<name>.sqlite3.
    static constexpr const char* DefaultAddress = "embedded:cloud-database";

    explicit RealtimeDatabase(CloudOptions options, std::string address = DefaultAddress);
    // Runs every operation already issued, then stops.
    ~RealtimeDatabase();
    RealtimeDatabase(const RealtimeDatabase&) = delete;
    RealtimeDatabase& operator=(const RealtimeDatabase&) = delete;

    // Operations issued afterwards go to this database.
    void SetDatabaseUrl(std::string address) { core_->SetAddress(std::move(address)); }
    std::string DatabaseUrl() const { return core_->Address(); }
    void SetPersistenceEnabled(bool enabled) { core_->SetPersistenceEnabled(enabled); }
    bool PersistenceEnabled() const { return core_->PersistenceEnabled(); }
    bool IsKeptSynced(std::string_view path) const { return core_->IsKeptSynced(std::string(path)); }

    DatabaseReference RootReference() const { return DatabaseReference(core_, ""); }
    DatabaseReference GetReference(std::string_view path) const { return DatabaseReference(core_, std::string(path)); }

    // Test hooks: what the next read does (fail, be cancelled, be slow); and a wait until every
    // operation issued so far has been applied.
    void ScriptNextRead(ReadScript script) { core_->ScriptNextRead(script); }
    void Drain() { core_->Drain(); }

private:
    std::shared_ptr<DatabaseCore> core_;
};

} // namespace Brenso::Cloud
