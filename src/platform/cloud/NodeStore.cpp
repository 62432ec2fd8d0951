// Leaf-per-row storage of the database tree. Descendants of "a/b" are the rows whose path lies in
// the range ("a/b/", "a/b0"): "0" is the character after "/", so the range is index-friendly and
// needs no pattern matching on stored text.
#include "platform/cloud/NodeStore.h"

#include <stdexcept>
#include <vector>

namespace Brenso::Cloud {

namespace {

// One row to be stored. The value is JSON text, so the number 5 (5) and the text "5" (with its
// quotes) stay distinct when read back.
struct Leaf {
    std::string path;
    std::string value;
};

std::string JoinPath(const std::string& base, const std::string& key) { return base.empty() ? key : base + "/" + key; }

// Recurses through objects and emits a row for each value that is neither an object nor null;
// arrays are kept whole. At "a", {"b":1,"c":{"d":null}} yields just "a/b" with 1. Null and {}
// yield no rows, which is how setting them deletes.
void Flatten(const std::string& path, const nlohmann::json& value, std::vector<Leaf>& leaves)
{
    if (value.is_null())
        return;
    if (!value.is_object()) {
        leaves.push_back({path, value.dump()});
        return;
    }
    for (auto it = value.begin(); it != value.end(); ++it) {
        if (!DatabasePath::IsValidSegment(it.key()))
            throw std::invalid_argument("key not allowed in a stored value: \"" + it.key() + "\"");
        Flatten(JoinPath(path, it.key()), it.value(), leaves);
    }
}

} // namespace

NodeStore::NodeStore(const std::filesystem::path& file) : connection_(file)
{
    connection_.Execute("PRAGMA journal_mode=WAL");
    connection_.Execute("CREATE TABLE IF NOT EXISTS nodes (path TEXT PRIMARY KEY, value TEXT NOT NULL)");
}

void NodeStore::Set(const DatabasePath& path, const nlohmann::json& value)
{
    std::vector<Leaf> leaves;
    Flatten(path.ToString(), value, leaves); // validates before anything is touched
    const std::string base = path.ToString();
    // Removal and insertion share one transaction, so that the old subtree is not lost without its
    // replacement.
    connection_.Transaction([&] {
        // The root needs its own statement: its range would run from "/" to "0", and no stored
        // path starts with "/".
        if (base.empty()) {
            connection_.Execute("DELETE FROM nodes");
        } else {
            // For "a/b" this removes "a/b" and "a/b/c" but keeps "a/bc", which sorts after "a/b0",
            // and "a/b-c", which sorts before "a/b/".
            connection_.Prepare("DELETE FROM nodes WHERE path = ?1 OR (path > ?2 AND path < ?3)")
                .Bind(1, base)
                .Bind(2, base + "/")
                .Bind(3, base + "0")
                .Run();
            // A leaf on the way down becomes an inner node.
            auto removeLeaf = connection_.Prepare("DELETE FROM nodes WHERE path = ?1");
            // The ancestors include the root, whose path is "". That row exists when a plain value
            // was set at the root, and it has to go once something is stored below it.
            for (const auto& ancestor : path.Ancestors()) {
                removeLeaf.Bind(1, ancestor.ToString());
                removeLeaf.Run();
            }
        }
        auto insert = connection_.Prepare("INSERT INTO nodes (path, value) VALUES (?1, ?2)");
        // These inserts cannot collide on the primary key: every leaf lies in the subtree just
        // cleared, and keys within one object are unique.
        for (const auto& leaf : leaves) {
            insert.Bind(1, leaf.path).Bind(2, leaf.value);
            insert.Run();
        }
    });
}

nlohmann::json NodeStore::Get(const DatabasePath& path)
{
    const std::string base = path.ToString();
    {
        // Below a leaf nothing can be stored.
        auto leafAbove = connection_.Prepare("SELECT 1 FROM nodes WHERE path = ?1");
        for (const auto& ancestor : path.Ancestors()) {
            leafAbove.Bind(1, ancestor.ToString());
            bool found = leafAbove.Step();
            // SQLite refuses new bindings on a statement that has been stepped and not reset, so
            // this must come before the next ancestor is bound.
            leafAbove.Reset();
            if (found)
                return nullptr;
        }
    }
    nlohmann::json result;
    // Adds one row to the result. The row at the requested path is the whole answer; any other row
    // is walked down key by key, creating objects on the way.
    auto place = [&](const std::string& rowPath, const std::string& text) {
        nlohmann::json leaf = nlohmann::json::parse(text);
        if (rowPath == base) {
            result = std::move(leaf);
            return;
        }
        // The extra 1 skips the "/" after the base: for base "a", row "a/b/c" becomes "b/c". The
        // root has no such separator, so its rows are used unchanged.
        std::string relative = base.empty() ? rowPath : rowPath.substr(base.size() + 1);
        nlohmann::json* node = &result;
        size_t start = 0;
        for (;;) {
            size_t end = relative.find('/', start);
            std::string key = relative.substr(start, end == std::string::npos ? std::string::npos : end - start);
            // A fresh node is null and becomes an object only when a key is placed under it. The
            // result therefore stays null when no row matches, which is how Get reports that
            // nothing is stored.
            if (!node->is_object())
                *node = nlohmann::json::object();
            node = &(*node)[key];
            if (end == std::string::npos)
                break;
            start = end + 1;
        }
        *node = std::move(leaf);
    };
    if (base.empty()) {
        auto all = connection_.Prepare("SELECT path, value FROM nodes ORDER BY path");
        while (all.Step())
            place(all.Text(0), all.Text(1));
    } else {
        auto rows = connection_.Prepare(
            "SELECT path, value FROM nodes WHERE path = ?1 OR (path > ?2 AND path < ?3) ORDER BY path");
        rows.Bind(1, base).Bind(2, base + "/").Bind(3, base + "0");
        while (rows.Step())
            place(rows.Text(0), rows.Text(1));
    }
    return result;
}

} // namespace Brenso::Cloud
