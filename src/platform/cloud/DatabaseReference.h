// A location in the realtime database. Cheap to copy; operations on a reference whose database
// client is gone fail at once.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/cloud/DataSnapshot.h"
#include "platform/cloud/Task.h"

namespace Brenso::Cloud {

class DatabaseCore;

class DatabaseReference {
public:
    DatabaseReference() = default;
    DatabaseReference(std::weak_ptr<DatabaseCore> core, std::string path);

    // The path as given, segments joined with "/".
    const std::string& Path() const { return path_; }
    // The last segment; empty for the root.
    std::string Key() const;
    DatabaseReference Child(std::string_view path) const;

    // Replaces the value at this path with `value` (a server placeholder inside it is resolved when
    // the write is applied). Completes when the write is stored, or faulted with the reason.
    Task<Nothing> SetValueAsync(nlohmann::json value) const;
    // Reads the value once; succeeds with a snapshot that is empty when nothing is stored.
    Task<DataSnapshot> GetValueAsync() const;
    // Keeps this path's data on the device; the embedded store always does.
    void KeepSynced(bool keep) const;

private:
    std::weak_ptr<DatabaseCore> core_;
    std::string path_;
};

} // namespace Brenso::Cloud
