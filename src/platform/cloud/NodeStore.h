// The embedded database's storage: a tree of values kept in one SQLite file, one row per leaf
// (a text, number, boolean or array) under its full path. Setting a path replaces its whole
// subtree; an empty value or empty object deletes it. Used from one worker thread only.
#pragma once

#include <filesystem>
#include <memory>

#include <nlohmann/json.hpp>

#include "platform/cloud/DatabasePath.h"
#include "platform/cloud/Sqlite.h"

namespace Brenso::Cloud {

class NodeStore {
public:
    explicit NodeStore(const std::filesystem::path& file);

    // Throws std::invalid_argument when a key inside `value` is not a valid path segment.
    void Set(const DatabasePath& path, const nlohmann::json& value);
    // Null when nothing is stored at `path`.
    nlohmann::json Get(const DatabasePath& path);

private:
    SqliteConnection connection_;
};

} // namespace Brenso::Cloud
