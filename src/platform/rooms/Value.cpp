// Typed reads and printing of room values.
#include "platform/rooms/Value.h"

namespace Brenso::Rooms {

// Reads the variant without converting, so an integer 1 asked for as a boolean gives an empty
// result. GetKind() is the variant's index, so ToString() relies on Kind listing the alternatives
// in the same order.
std::optional<bool> Value::AsBool() const
{
    if (auto* b = std::get_if<bool>(&data_))
        return *b;
    return std::nullopt;
}

std::optional<std::int32_t> Value::AsInt() const
{
    if (auto* i = std::get_if<std::int32_t>(&data_))
        return *i;
    return std::nullopt;
}

// The pointer is into this value, so it lasts only until the value is changed or destroyed.
const std::string* Value::AsText() const { return std::get_if<std::string>(&data_); }

std::string Value::ToString() const
{
    switch (GetKind()) {
    case Kind::None:
        return "none";
    case Kind::Bool:
        return std::get<bool>(data_) ? "true" : "false";
    case Kind::Int:
        return std::to_string(std::get<std::int32_t>(data_));
    case Kind::Text:
        // Quotes tell the text "5" from the integer 5.
        return "\"" + std::get<std::string>(data_) + "\"";
    }
    return "?";
}

std::string ToString(const Properties& properties)
{
    std::string out = "{";
    bool first = true;
    for (const auto& [key, value] : properties) {
        if (!first)
            out += ", ";
        first = false;
        out += "\"" + key + "\": " + value.ToString();
    }
    return out + "}";
}

} // namespace Brenso::Rooms
