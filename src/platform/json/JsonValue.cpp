// Strict reads over the nlohmann tree. Paths are built only when a child view is made, so plain
// scalar reads cost a kind check and a copy.
#include "platform/json/JsonValue.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/json/JsonError.h"

namespace Brenso::Json {

// Gives checked, read-only access to a parsed tree. Adopt moves the root into a shared Tree, and
// each view made from it holds that shared pointer, a raw pointer to its own node and the path
// used in errors. At and Elements derive child views, and the typed reads check the node's kind
// before taking its value. Failures end in a JsonError carrying the file and a path. The raw node
// pointers stay valid because the tree is not changed after Adopt and lives as long as some view
// shares it.
struct JsonValue::Tree {
    nlohmann::ordered_json root;
    std::string file;
};

namespace {
// Gives default-made views a real node to point at, so kind checks work on them without a null
// test.
const nlohmann::ordered_json& NullNode()
{
    static const nlohmann::ordered_json null;
    return null;
}

// File() returns a reference, so a view without a tree needs a string that outlives the call.
const std::string& NoFile()
{
    static const std::string empty;
    return empty;
}

// Narrows by way of AsInt64, so the signed 64-bit range bounds every target type, the unsigned
// 64-bit one included. For an 8-bit unsigned target, 255 passes and 256 fails.
template <class T> T CheckedInteger(const JsonValue& value)
{
    const std::int64_t raw = value.AsInt64();
    if constexpr (std::is_unsigned_v<T>) {
        // The sign is tested before the cast because -1 would become the largest unsigned 64-bit
        // value, which the upper limit alone would let through for a 64-bit target.
        if (raw < 0 || static_cast<std::uint64_t>(raw) > std::numeric_limits<T>::max())
            value.Fail("integer " + std::to_string(raw) + " is out of range");
    } else {
        if (raw < std::numeric_limits<T>::min() || raw > std::numeric_limits<T>::max())
            value.Fail("integer " + std::to_string(raw) + " is out of range");
    }
    return static_cast<T>(raw);
}
} // namespace

const char* KindName(Kind kind)
{
    switch (kind) {
    case Kind::Null:
        return "null";
    case Kind::Object:
        return "an object";
    case Kind::Array:
        return "an array";
    case Kind::Integer:
        return "an integer";
    case Kind::Fractional:
        return "a fractional number";
    case Kind::Boolean:
        return "a boolean";
    case Kind::Text:
        return "a text";
    }
    // Reached only by a value outside the enum. With no default case, compilers that check enum
    // switches can warn when a new kind has no name here.
    return "?";
}

JsonValue::JsonValue() : node_(&NullNode()) {}

JsonValue::JsonValue(std::shared_ptr<const Tree> tree, const nlohmann::ordered_json* node, std::string path)
    : tree_(std::move(tree)), node_(node), path_(std::move(path))
{}

JsonValue JsonValue::Adopt(nlohmann::ordered_json&& root, std::string file)
{
    auto tree = std::make_shared<Tree>();
    tree->root = std::move(root);
    tree->file = std::move(file);
    // Taken before the pointer is moved into the constructor call, where reading tree could find
    // it already empty. The root lives inside the heap-allocated Tree, so its address survives the
    // move.
    const nlohmann::ordered_json* node = &tree->root;
    return JsonValue(std::move(tree), node, {});
}

Kind JsonValue::GetKind() const
{
    switch (node_->type()) {
    case nlohmann::json::value_t::object:
        return Kind::Object;
    case nlohmann::json::value_t::array:
        return Kind::Array;
    case nlohmann::json::value_t::number_integer:
    // The parser stores non-negative integers as unsigned and negative ones as signed; callers see
    // one kind for both.
    case nlohmann::json::value_t::number_unsigned:
        return Kind::Integer;
    case nlohmann::json::value_t::number_float:
        return Kind::Fractional;
    case nlohmann::json::value_t::boolean:
        return Kind::Boolean;
    case nlohmann::json::value_t::string:
        return Kind::Text;
    // Besides null, the library's binary and discarded node types end up here.
    default:
        return Kind::Null;
    }
}

const std::string& JsonValue::File() const { return tree_ ? tree_->file : NoFile(); }

void JsonValue::Fail(const std::string& problem) const { throw JsonError(File(), path_, problem); }

void JsonValue::Expect(Kind kind) const
{
    const Kind actual = GetKind();
    // Names both kinds, as in "expected an integer, found a text".
    if (actual != kind)
        Fail(std::string("expected ") + KindName(kind) + ", found " + KindName(actual));
}

// Answers false for a node that is not an object, where At would throw. A key whose value is null
// still counts as present.
bool JsonValue::HasKey(std::string_view key) const { return node_->is_object() && node_->find(key) != node_->end(); }

JsonValue JsonValue::At(std::string_view key) const
{
    Expect(Kind::Object);
    auto it = node_->find(key);
    // Key "type" under path "object[3]" becomes "object[3].type"; directly under the root it is
    // just "type".
    std::string childPath = path_.empty() ? std::string(key) : path_ + "." + std::string(key);
    // Reported at the parent's path, since the child does not exist; the key is named in the
    // message instead.
    if (it == node_->end())
        throw JsonError(File(), path_, "missing key \"" + std::string(key) + "\"");
    // Sharing tree_ keeps the child usable after the parent view is gone.
    return JsonValue(tree_, &*it, std::move(childPath));
}

std::vector<std::string> JsonValue::Keys() const
{
    Expect(Kind::Object);
    std::vector<std::string> keys;
    keys.reserve(node_->size());
    for (auto it = node_->begin(); it != node_->end(); ++it)
        keys.push_back(it.key());
    return keys;
}

std::size_t JsonValue::Size() const
{
    // Written out because Expect accepts a single kind and objects are allowed here too.
    if (!node_->is_array() && !node_->is_object())
        Fail(std::string("expected an array, found ") + KindName(GetKind()));
    return node_->size();
}

JsonValue JsonValue::At(std::size_t index) const
{
    Expect(Kind::Array);
    // The library's const operator[] does not check array bounds, so this test must come first. A
    // negative index converted to size_t becomes huge and fails here as well.
    if (index >= node_->size())
        Fail("index " + std::to_string(index) + " is out of range (length " + std::to_string(node_->size()) + ")");
    return JsonValue(tree_, &(*node_)[index], path_ + "[" + std::to_string(index) + "]");
}

std::vector<JsonValue> JsonValue::Elements() const
{
    Expect(Kind::Array);
    std::vector<JsonValue> out;
    out.reserve(node_->size());
    for (std::size_t i = 0; i < node_->size(); ++i)
        out.push_back(JsonValue(tree_, &(*node_)[i], path_ + "[" + std::to_string(i) + "]"));
    return out;
}

std::int64_t JsonValue::AsInt64() const
{
    Expect(Kind::Integer);
    if (node_->is_number_unsigned()) {
        const auto raw = node_->get<std::uint64_t>();
        // Without this test the cast would turn 9223372036854775808 into a negative number.
        if (raw > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            Fail("integer is out of range");
        return static_cast<std::int64_t>(raw);
    }
    return node_->get<std::int64_t>();
}

int JsonValue::AsInt() const { return CheckedInteger<int>(*this); }

double JsonValue::AsDouble() const
{
    Expect(Kind::Fractional);
    return node_->get<double>();
}

float JsonValue::AsFloat() const
{
    const double value = AsDouble();
    // A finite double such as 1e39 does not fit in a float and is refused. Lost precision is
    // accepted: the cast rounds to a nearby float.
    if (std::isfinite(value) && std::fabs(value) > std::numeric_limits<float>::max())
        Fail("fractional number is out of range");
    return static_cast<float>(value);
}

bool JsonValue::AsBool() const
{
    Expect(Kind::Boolean);
    return node_->get<bool>();
}

const std::string& JsonValue::AsText() const
{
    Expect(Kind::Text);
    // The reference points into the shared tree, not into this view, so it stays valid while
    // another view of the same tree remains.
    return node_->get_ref<const std::string&>();
}

const nlohmann::ordered_json& JsonValue::Raw() const { return *node_; }

std::string JsonValue::Dump() const { return node_->dump(); }

// These specializations are the scalar types As accepts. Vectors use the general template in the
// header, which calls back into these for each element; a new scalar type needs a declaration
// there and a definition here.
template <> bool JsonValue::As<bool>() const { return AsBool(); }
template <> int JsonValue::As<int>() const { return AsInt(); }
template <> unsigned JsonValue::As<unsigned>() const { return CheckedInteger<unsigned>(*this); }
template <> std::int64_t JsonValue::As<std::int64_t>() const { return AsInt64(); }
template <> std::uint64_t JsonValue::As<std::uint64_t>() const { return CheckedInteger<std::uint64_t>(*this); }
template <> std::int16_t JsonValue::As<std::int16_t>() const { return CheckedInteger<std::int16_t>(*this); }
template <> std::uint16_t JsonValue::As<std::uint16_t>() const { return CheckedInteger<std::uint16_t>(*this); }
template <> std::int8_t JsonValue::As<std::int8_t>() const { return CheckedInteger<std::int8_t>(*this); }
template <> std::uint8_t JsonValue::As<std::uint8_t>() const { return CheckedInteger<std::uint8_t>(*this); }
template <> float JsonValue::As<float>() const { return AsFloat(); }
template <> double JsonValue::As<double>() const { return AsDouble(); }
template <> std::string JsonValue::As<std::string>() const { return AsText(); }

} // namespace Brenso::Json
