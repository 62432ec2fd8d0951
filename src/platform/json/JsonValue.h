// A read-only view of one node of a parsed JSON tree. Reading is strict: a missing key, an index out
// of range or a value of another kind throws JsonError naming the file and the key path. Integers
// and fractional numbers are different kinds ("3" is an integer, "3.0" is fractional) because the
// level files rely on that distinction; reading one as the other is an error.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace Brenso::Json {

enum class Kind { Null, Object, Array, Integer, Fractional, Boolean, Text };

const char* KindName(Kind kind);

class JsonValue {
public:
    // An empty view (kind Null, no file); useful as a default member.
    JsonValue();

    Kind GetKind() const;
    bool IsNull() const { return GetKind() == Kind::Null; }
    bool IsObject() const { return GetKind() == Kind::Object; }
    bool IsArray() const { return GetKind() == Kind::Array; }
    bool IsInteger() const { return GetKind() == Kind::Integer; }
    bool IsFractional() const { return GetKind() == Kind::Fractional; }
    bool IsBoolean() const { return GetKind() == Kind::Boolean; }
    bool IsText() const { return GetKind() == Kind::Text; }

    // Objects. At throws when the key is missing or this is not an object.
    bool HasKey(std::string_view key) const;
    JsonValue At(std::string_view key) const;
    JsonValue operator[](std::string_view key) const { return At(key); }
    // Keys in file order.
    std::vector<std::string> Keys() const;

    // Arrays (Size also counts an object's members). At throws when out of range.
    std::size_t Size() const;
    JsonValue At(std::size_t index) const;
    JsonValue operator[](std::size_t index) const { return At(index); }
    std::vector<JsonValue> Elements() const;

    // Typed reads; each throws when the kind differs or the number does not fit.
    std::int64_t AsInt64() const;
    int AsInt() const;
    double AsDouble() const;
    float AsFloat() const;
    bool AsBool() const;
    const std::string& AsText() const;

    // Typed reads of a member: At(key).AsX().
    std::int64_t GetInt64(std::string_view key) const { return At(key).AsInt64(); }
    int GetInt(std::string_view key) const { return At(key).AsInt(); }
    double GetDouble(std::string_view key) const { return At(key).AsDouble(); }
    float GetFloat(std::string_view key) const { return At(key).AsFloat(); }
    bool GetBool(std::string_view key) const { return At(key).AsBool(); }
    const std::string& GetText(std::string_view key) const { return At(key).AsText(); }

    // Generic read used by the record mapper: T is bool, an integer type, float, double,
    // std::string or std::vector of those.
    template <class T> T As() const;

    const std::string& File() const;
    const std::string& Path() const { return path_; }

    // Throws JsonError at this node; for callers that find a value wrong in their own terms.
    [[noreturn]] void Fail(const std::string& problem) const;

    // The underlying node, for code that must hand JSON on (e.g. to re-serialize it).
    const nlohmann::ordered_json& Raw() const;
    // Compact text of this node.
    std::string Dump() const;

private:
    friend class JsonDocument;
    struct Tree;
    // Takes ownership of a parsed root; only JsonDocument makes trees.
    static JsonValue Adopt(nlohmann::ordered_json&& root, std::string file);
    JsonValue(std::shared_ptr<const Tree> tree, const nlohmann::ordered_json* node, std::string path);
    void Expect(Kind kind) const;

    std::shared_ptr<const Tree> tree_;
    const nlohmann::ordered_json* node_ = nullptr;
    std::string path_;
};

template <> bool JsonValue::As<bool>() const;
template <> int JsonValue::As<int>() const;
template <> unsigned JsonValue::As<unsigned>() const;
template <> std::int64_t JsonValue::As<std::int64_t>() const;
template <> std::uint64_t JsonValue::As<std::uint64_t>() const;
template <> std::int16_t JsonValue::As<std::int16_t>() const;
template <> std::uint16_t JsonValue::As<std::uint16_t>() const;
template <> std::int8_t JsonValue::As<std::int8_t>() const;
template <> std::uint8_t JsonValue::As<std::uint8_t>() const;
template <> float JsonValue::As<float>() const;
template <> double JsonValue::As<double>() const;
template <> std::string JsonValue::As<std::string>() const;

namespace Detail {
template <class T> struct IsVector : std::false_type {};
template <class T> struct IsVector<std::vector<T>> : std::true_type {};
} // namespace Detail

template <class T> T JsonValue::As() const
{
    static_assert(Detail::IsVector<T>::value, "unsupported JSON read type");
    T out;
    for (const JsonValue& element : Elements())
        out.push_back(element.template As<typename T::value_type>());
    return out;
}

} // namespace Brenso::Json
