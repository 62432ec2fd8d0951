// Paths of the realtime database: segments separated by "/", empty segments ignored. A segment may
// not hold ".", "#", "$", "[", "]" or control characters, so no outside text can reach another
// record or the reserved "$" markers of stored values.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Brenso::Cloud {

class DatabasePath {
public:
    // The root.
    DatabasePath() = default;
    // Null when `text` holds a segment that is not allowed.
    static std::optional<DatabasePath> Parse(std::string_view text);
    static bool IsValidSegment(std::string_view segment);

    bool IsRoot() const { return segments_.empty(); }
    const std::vector<std::string>& Segments() const { return segments_; }
    // The last segment; empty for the root.
    std::string Key() const { return segments_.empty() ? std::string() : segments_.back(); }
    // Segments joined with "/", no leading or trailing "/"; "" for the root.
    std::string ToString() const;
    // Null when `child` is not a valid path.
    std::optional<DatabasePath> Child(std::string_view child) const;
    // Every proper ancestor, root first.
    std::vector<DatabasePath> Ancestors() const;

    bool operator==(const DatabasePath&) const = default;

private:
    std::vector<std::string> segments_;
};

} // namespace Brenso::Cloud
