// An immutable copy of the value at one database path, as read once. A snapshot whose value is
// empty (null) means nothing is stored there.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Brenso::Cloud {

class DataSnapshot {
public:
    DataSnapshot() = default;
    DataSnapshot(std::string key, nlohmann::json value) : key_(std::move(key)), value_(std::move(value)) {}

    const std::string& Key() const { return key_; }
    bool Exists() const { return !value_.is_null(); }
    const nlohmann::json& Value() const { return value_; }
    // The snapshot of a direct or deeper child ("a/b"); empty when absent.
    DataSnapshot Child(std::string_view path) const;
    bool HasChild(std::string_view path) const { return Child(path).Exists(); }
    std::size_t ChildrenCount() const { return value_.is_object() ? value_.size() : 0; }

    // The value as a 32-bit integer the way the record readers take it: absent is 0; integers
    // in range as they are; fractional numbers rounded half to even; booleans 1 or 0; decimal
    // text parsed. Anything else, or out of range, is 0.
    std::int32_t ToInt32() const;

private:
    std::string key_;
    nlohmann::json value_;
};

} // namespace Brenso::Cloud
