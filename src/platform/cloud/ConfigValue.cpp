// Typed reads of remote-configuration values.
#include "platform/cloud/ConfigValue.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace Brenso::Cloud {

bool ConfigValue::BooleanValue() const
{
    std::string lower = text_;
    // The unsigned char parameter matters: passing a negative char to tolower is undefined.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return lower == "true" || lower == "1" || lower == "yes" || lower == "on";
}

std::int64_t ConfigValue::LongValue() const
{
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(text_.data(), text_.data() + text_.size(), value);
    // The whole text must be consumed: "42" gives 42, while "42px", " 42" and an empty text give
    // 0.
    return (error == std::errc() && end == text_.data() + text_.size()) ? value : 0;
}

} // namespace Brenso::Cloud
