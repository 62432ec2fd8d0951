// A typed value of a room property or a remote-call argument: none, boolean, 32-bit integer or text.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace Brenso::Rooms {

class Value {
public:
    enum class Kind : std::uint8_t { None = 0, Bool = 1, Int = 2, Text = 3 };

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool b) : data_(b) {}
    Value(std::int32_t i) : data_(i) {}
    Value(const char* text) : data_(std::string(text)) {}
    Value(std::string text) : data_(std::move(text)) {}

    Kind GetKind() const { return static_cast<Kind>(data_.index()); }
    bool IsNone() const { return GetKind() == Kind::None; }
    bool IsBool() const { return GetKind() == Kind::Bool; }
    bool IsInt() const { return GetKind() == Kind::Int; }
    bool IsText() const { return GetKind() == Kind::Text; }

    // Typed reads: empty when the value holds another kind, so a peer's wrong kind is never misread.
    std::optional<bool> AsBool() const;
    std::optional<std::int32_t> AsInt() const;
    const std::string* AsText() const;

    // For log lines and test messages.
    std::string ToString() const;

    bool operator==(const Value& other) const = default;

private:
    std::variant<std::monostate, bool, std::int32_t, std::string> data_;
};

// Keys are exact and ordered so that encoding and logs are stable.
using Properties = std::map<std::string, Value>;

std::string ToString(const Properties& properties);

} // namespace Brenso::Rooms
