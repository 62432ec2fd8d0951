// Parsing and joining of database paths.
#include "platform/cloud/DatabasePath.h"

namespace Brenso::Cloud {

namespace {
// Counted in bytes, not characters, because it is compared with string_view::size(). A letter that
// takes two bytes in UTF-8 uses two of the 768.
constexpr size_t MaxSegmentBytes = 768;
}

bool DatabasePath::IsValidSegment(std::string_view segment)
{
    if (segment.empty() || segment.size() > MaxSegmentBytes)
        return false;
    for (unsigned char c : segment) {
        // Reading the bytes as unsigned keeps UTF-8 text valid: its bytes from 0x80 up would be
        // negative in a signed char and be refused by the 0x20 test.
        if (c < 0x20 || c == 0x7F || c == '.' || c == '#' || c == '$' || c == '[' || c == ']' || c == '/')
            return false;
    }
    return true;
}

std::optional<DatabasePath> DatabasePath::Parse(std::string_view text)
{
    DatabasePath path;
    size_t start = 0;
    // start may equal size() once, for empty text or after a trailing "/"; that round yields an
    // empty segment, which is skipped. "/a//b/" therefore parses to a, b, and "" to the root.
    while (start <= text.size()) {
        size_t end = text.find('/', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view segment = text.substr(start, end - start);
        if (!segment.empty()) {
            if (!IsValidSegment(segment))
                return std::nullopt;
            path.segments_.emplace_back(segment);
        }
        start = end + 1;
    }
    return path;
}

std::string DatabasePath::ToString() const
{
    std::string text;
    for (const auto& segment : segments_) {
        if (!text.empty())
            text += '/';
        text += segment;
    }
    return text;
}

std::optional<DatabasePath> DatabasePath::Child(std::string_view child) const
{
    auto tail = Parse(child);
    if (!tail)
        return std::nullopt;
    DatabasePath joined = *this;
    joined.segments_.insert(joined.segments_.end(), tail->segments_.begin(), tail->segments_.end());
    return joined;
}

std::vector<DatabasePath> DatabasePath::Ancestors() const
{
    std::vector<DatabasePath> ancestors;
    DatabasePath prefix;
    for (size_t i = 0; i < segments_.size(); ++i) {
        // Storing the prefix before extending it leaves the path itself out: "a/b/c" gives "",
        // "a", "a/b", and the root gives an empty list.
        ancestors.push_back(prefix);
        prefix.segments_.push_back(segments_[i]);
    }
    return ancestors;
}

} // namespace Brenso::Cloud
