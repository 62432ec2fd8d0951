// Server-value placeholders. The marker key starts with "$", which no stored key may hold, so a
// placeholder can never be confused with data.
#include "platform/cloud/ServerValue.h"

namespace Brenso::Cloud {

namespace {
constexpr const char* MarkerKey = "$server";
constexpr const char* TimestampName = "timestamp";
} // namespace

nlohmann::json ServerValue::Timestamp() { return nlohmann::json{{MarkerKey, TimestampName}}; }

bool ServerValue::IsTimestamp(const nlohmann::json& value)
{
    if (!value.is_object() || value.size() != 1)
        return false;
    auto marker = value.find(MarkerKey);
    return marker != value.end() && *marker == TimestampName;
}

void ServerValue::Resolve(nlohmann::json& value, std::int64_t nowMilliseconds)
{
    if (IsTimestamp(value)) {
        value = nowMilliseconds;
        return;
    }
    if (value.is_object() || value.is_array()) {
        for (auto& child : value)
            Resolve(child, nowMilliseconds);
    }
}

} // namespace Brenso::Cloud
