// Content checks against the caps.
#include "platform/rooms/Validation.h"

#include "platform/rooms/Limits.h"

namespace Brenso::Rooms {

namespace {
// Tests sizes and counts first, then each element, and stops at the first breach, so a caller
// learns of one problem at a time. CheckValue serves both properties and call arguments; it limits
// only text, since the other kinds have a fixed size, and its callers put the key or a prefix
// before its reason.
std::string CheckValue(const Value& value)
{
    if (const std::string* text = value.AsText(); text && text->size() > Limits::MaxTextLength)
        return "text of " + std::to_string(text->size()) + " characters is over the cap";
    return {};
}
} // namespace

std::string CheckProperties(const Properties& properties)
{
    if (properties.size() > Limits::MaxPropertiesPerRoom)
        return "too many properties";
    // The map is ordered by key, so with several bad entries the smallest key is the one reported.
    for (const auto& [key, value] : properties) {
        if (key.empty() || key.size() > Limits::MaxKeyLength)
            return "bad property key";
        if (auto error = CheckValue(value); !error.empty())
            return "property \"" + key + "\": " + error;
    }
    return {};
}

std::string CheckCallArguments(const std::string& name, const std::vector<Value>& arguments)
{
    if (name.empty() || name.size() > Limits::MaxCallNameLength)
        return "bad remote-call name";
    if (arguments.size() > Limits::MaxCallArguments)
        return "too many remote-call arguments";
    for (const auto& argument : arguments)
        if (auto error = CheckValue(argument); !error.empty())
            return "remote-call argument: " + error;
    return {};
}

std::string CheckEventSize(std::size_t size)
{
    // A size equal to the cap passes, and so does 0.
    if (size > Limits::MaxEventBytes)
        return "event of " + std::to_string(size) + " bytes is over the cap";
    return {};
}

} // namespace Brenso::Rooms
