// Snapshot children and numeric conversion.
#include "platform/cloud/DataSnapshot.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace Brenso::Cloud {

DataSnapshot DataSnapshot::Child(std::string_view path) const
{
    const nlohmann::json* node = &value_;
    std::string key;
    size_t start = 0;
    // Empty segments are skipped, so "/a//b/" reads like "a/b". For "a/b" start goes 0, 2, 4 and
    // the loop ends once it passes the size, 3.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos)
            end = path.size();
        std::string segment(path.substr(start, end - start));
        start = end + 1;
        if (segment.empty())
            continue;
        // Only objects are descended into; a scalar or an array on the way counts as absent.
        if (!node->is_object())
            return DataSnapshot(segment, nullptr);
        auto found = node->find(segment);
        if (found == node->end())
            return DataSnapshot(segment, nullptr);
        node = &*found;
        key = segment;
    }
    return DataSnapshot(key, *node);
}

std::int32_t DataSnapshot::ToInt32() const
{
    constexpr auto Low = std::numeric_limits<std::int32_t>::min();
    constexpr auto High = std::numeric_limits<std::int32_t>::max();
    if (value_.is_number_integer()) {
        // Unsigned values also count as integers here, so they are split off first: a huge one
        // read as int64_t could wrap to a small negative number and pass the range check.
        if (value_.is_number_unsigned()) {
            auto v = value_.get<std::uint64_t>();
            return v <= std::uint64_t(High) ? std::int32_t(v) : 0;
        }
        auto v = value_.get<std::int64_t>();
        return (v >= Low && v <= High) ? std::int32_t(v) : 0;
    }
    if (value_.is_number_float()) {
        // Ties go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4.
        double rounded = std::nearbyint(value_.get<double>()); // default mode: half to even
        // The range is tested before the cast, because converting an out-of-range double to an
        // integer is undefined.
        return (std::isfinite(rounded) && rounded >= Low && rounded <= High) ? std::int32_t(rounded) : 0;
    }
    if (value_.is_boolean())
        return value_.get<bool>() ? 1 : 0;
    if (value_.is_string()) {
        const auto& text = value_.get_ref<const std::string&>();
        std::int32_t parsed = 0;
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
        // Trailing characters reject the text: "12" gives 12, but "12.5" gives 0.
        return (error == std::errc() && end == text.data() + text.size()) ? parsed : 0;
    }
    return 0;
}

} // namespace Brenso::Cloud
