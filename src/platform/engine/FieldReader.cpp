// Shared helpers of the field readers.
#include "platform/engine/FieldReader.h"

namespace Brenso::Engine::Detail {

// Checks shared by the field readers: number arrays must have a length in the allowed range, and
// reference paths must lead to an object. Bad input is reported through the value's Fail.
std::vector<float> ReadFloats(const Json::JsonValue& value, std::size_t minimum, std::size_t maximum)
{
    const std::size_t n = value.Size();
    // With limits 2 and 3, [1, 2] passes and [1] fails; the caller fills in the missing third
    // number.
    if (!value.IsArray() || n < minimum || n > maximum)
        value.Fail("expected an array of " + std::to_string(minimum) +
                   (minimum == maximum ? std::string() : " to " + std::to_string(maximum)) + " fractional numbers");
    std::vector<float> out;
    out.reserve(n);
    for (std::size_t i = 0; i < n; ++i)
        out.push_back(value.At(i).AsFloat());
    return out;
}

GameObject* ResolveReference(const Json::JsonValue& value, const ReferenceResolver& resolver)
{
    // Null and an empty path both mean no reference; only a path that finds nothing is an error.
    if (value.IsNull())
        return nullptr;
    const std::string& path = value.AsText();
    if (path.empty())
        return nullptr;
    GameObject* target = resolver.Find(path);
    if (!target)
        value.Fail("no object at path \"" + path + "\"");
    return target;
}

} // namespace Brenso::Engine::Detail
