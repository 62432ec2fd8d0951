// Placeholders that the database replaces with its own values when a write is applied.
#pragma once

#include <cstdint>

#include <nlohmann/json.hpp>

namespace Brenso::Cloud {

class ServerValue {
public:
    // Stored as the milliseconds since 1970-01-01 UTC at which the write was applied.
    static nlohmann::json Timestamp();
    static bool IsTimestamp(const nlohmann::json& value);
    // Replaces every placeholder inside `value` by `nowMilliseconds`.
    static void Resolve(nlohmann::json& value, std::int64_t nowMilliseconds);
};

} // namespace Brenso::Cloud
