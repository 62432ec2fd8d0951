// Strict reading: kinds kept apart, errors that name file and key path, record mapping.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "platform/json/JsonDocument.h"
#include "platform/json/JsonError.h"
#include "platform/json/RecordMap.h"

using namespace Brenso::Json;

namespace {

// Exercises JSON reading from text to typed values: a document is parsed under a source name,
// values are reached by key and index, and typed getters either return the value or throw a
// JsonError. FailureOf turns such an error into its message, so tests can compare wording, source
// name and key path. Later tests feed in broken, oversized and deeply nested text, and the last
// one maps JSON objects onto a plain struct through RecordMap.
const char* kLevel = R"({
  "name": "first", "width": 40, "scale": 1.0, "big": 9007199254740993, "dark": false,
  "object": [ {"type": 3, "x": 2.5}, {"type": 7, "x": -1.25, "extra": "ignored"} ]
})";

// Returns the error message of a read that must fail, or "" when it did not throw.
std::string FailureOf(const std::function<void()>& read)
{
    // Only JsonError is caught. Any other exception escapes and fails the test, so an error of the
    // wrong type cannot pass as the expected one.
    try {
        read();
    } catch (const JsonError& error) {
        return error.what();
    }
    return {};
}

} // namespace

TEST(JsonReader, ReadsEveryKindAndKeepsKeyOrder)
{
    JsonValue root = JsonDocument::Parse(kLevel, "Text/1");
    EXPECT_EQ(root.GetText("name"), "first");
    EXPECT_EQ(root.GetInt("width"), 40);
    EXPECT_DOUBLE_EQ(root.GetDouble("scale"), 1.0);
    // The value is 2^53 + 1; a detour through double would return ...992.
    EXPECT_EQ(root.GetInt64("big"), 9007199254740993LL); // beyond double precision: kept exact
    EXPECT_FALSE(root.GetBool("dark"));
    EXPECT_TRUE(root.HasKey("object"));
    EXPECT_FALSE(root.HasKey("missing"));
    ASSERT_EQ(root["object"].Size(), 2u);
    EXPECT_EQ(root["object"][1].GetInt("type"), 7);
    EXPECT_FLOAT_EQ(root["object"][1].GetFloat("x"), -1.25f);
    // Keys come back in the order of the text, not sorted: name stands before big.
    EXPECT_EQ(root.Keys(), (std::vector<std::string>{"name", "width", "scale", "big", "dark", "object"}));
    // Paths join keys with dots and put indexes in brackets, and the root itself adds nothing.
    EXPECT_EQ(root["object"][0]["x"].Path(), "object[0].x");
}

TEST(JsonReader, WrongKindMissingKeyAndRangeAreErrorsNamingFileAndPath)
{
    // The lambdas below hold root by reference and run only in the loop at the end, so it must
    // outlive the table.
    JsonValue root = JsonDocument::Parse(kLevel, "Text/1");
    struct Case {
        const char* what;
        std::function<void()> read;
        const char* expected;
    } cases[] = {
        {"integer read as fractional", [&] { root.GetDouble("width"); },
         "Text/1 at width: expected a fractional number, found an integer"},
        {"fractional read as integer", [&] { root.GetInt("scale"); },
         "Text/1 at scale: expected an integer, found a fractional number"},
        {"missing key names key and parent", [&] { root["object"][0].At("y"); },
         "Text/1 at object[0]: missing key \"y\""},
        {"missing top-level key", [&] { root.At("nope"); }, "Text/1: missing key \"nope\""},
        {"index past the end", [&] { root["object"][2]; }, "Text/1 at object: index 2 is out of range (length 2)"},
        {"too big for int", [&] { root.GetInt("big"); }, "Text/1 at big: integer 9007199254740993 is out of range"},
        {"text read as boolean", [&] { root.GetBool("name"); }, "Text/1 at name: expected a boolean, found a text"},
        {"key of an array", [&] { root["object"].At("type"); }, "Text/1 at object: expected an object, found an array"},
    };
    // Whole messages are compared, so rewording one breaks this test. Kinds do not convert in
    // either direction: 40 is refused as a double and 1.0 as an integer. A missing key is reported
    // at its parent, and at top level, where the parent has no path, the "at" part is dropped.
    for (const Case& c : cases)
        EXPECT_EQ(FailureOf(c.read), c.expected) << c.what;
}

TEST(JsonReader, MalformedTextAndMissingFileAreErrors)
{
    // Only the beginning of the message is fixed here; whatever the parser adds about the fault is
    // free to change.
    EXPECT_NE(FailureOf([] { JsonDocument::Parse("{\"a\": 1,", "Text/broken"); }).find("Text/broken: malformed JSON"),
              std::string::npos);
    EXPECT_NE(FailureOf([] { JsonDocument::ParseFile("/nonexistent/dir/file.json"); }).find("cannot open file"),
              std::string::npos);
}

TEST(JsonReader, HostileTextIsTheFilesErrorNeverACrash)
{
    // A parser that recurses once per bracket could exhaust the stack on this many, so the depth
    // limit has to take effect before such recursion gets deep.
    const std::string deep(100000, '[');
    struct Case {
        const char* what;
        std::string text;
        const char* expected;
    };
    // The largest double is about 1.8e308, so 1e309 is already too big, and so is the integer of
    // 401 digits. The last case nests 130 levels, one object plus 129 braces, which shows that
    // braces count as well as square brackets.
    const Case cases[] = {
        {"number beyond a double", R"({"row": 1e400})", "unreadable JSON"},
        {"barely beyond a double", "[1e309]", "unreadable JSON"},
        {"four hundred digits", "[1" + std::string(400, '0') + "]", "unreadable JSON"},
        {"deep nesting", deep + std::string(100000, ']'), "nested deeper than 128"},
        {"deep unclosed nesting", deep, "nested deeper than 128"},
        {"deep nesting inside an object", "{\"a\": " + std::string(129, '{'), "nested deeper than 128"},
    };
    // The source name must come directly before the expected text, so these failures are reported
    // like any other error of that file.
    for (const Case& c : cases)
        EXPECT_NE(FailureOf([&] { JsonDocument::Parse(c.text, "Text/9"); }).find(std::string("Text/9: ") + c.expected),
                  std::string::npos)
            << c.what;
}

TEST(JsonReader, NestingDepthIgnoresBracketsInsideStrings)
{
    // The deepest point is array, object, array. The later empty array reaches only two and must
    // not add to the maximum.
    EXPECT_EQ(JsonDocument::NestingDepth(R"([{"a": [1]}, []])"), 3u);
    // An escaped quote does not end the string, so the brackets after it are still text and only
    // the outer brace counts.
    EXPECT_EQ(JsonDocument::NestingDepth(R"({"a": "[[[[{{{{", "b": "\"[[["})"), 1u);
    // Were the four closers counted, the depth would go to -4 and the two openers would only bring
    // it back to -2.
    EXPECT_EQ(JsonDocument::NestingDepth("]]]][["), 2u) << "stray closers never go below zero";
    // The limit is inclusive: exactly 128 levels still parse.
    const std::string atLimit = std::string(128, '[') + std::string(128, ']');
    EXPECT_NO_THROW(JsonDocument::Parse(atLimit));
}

namespace {
// The defaults differ from the values in the test data, so a field left alone can be told from one
// that was read.
struct Piece {
    int type = -1;
    float x = 0.0f;
    std::string label = "default";
    std::vector<int> ids;
};
// Builds the map on the first call and returns the same one afterwards. Each entry ties a key to a
// member, and the member's type decides which JSON kind is accepted.
const RecordMap<Piece>& PieceMap()
{
    static const RecordMap<Piece> map = RecordMap<Piece>()
                                            .Field("type", &Piece::type)
                                            .Field("x", &Piece::x)
                                            .Field("label", &Piece::label)
                                            .Field("ids", &Piece::ids);
    return map;
}
} // namespace

TEST(RecordMap, IgnoresUnknownKeysKeepsDefaultsAndStaysStrictOnKinds)
{
    // One record is full with an unknown key, one has just x, and one has a type of the wrong
    // kind.
    JsonValue root = JsonDocument::Parse(R"([{"type": 7, "x": -1.25, "extra": "ignored", "ids": [1, 2]},
                                             {"x": 3.0}, {"type": 1.0}])",
                                         "Text/1data");
    Piece full = PieceMap().Read(root[0]);
    EXPECT_EQ(full.type, 7);
    EXPECT_FLOAT_EQ(full.x, -1.25f);
    EXPECT_EQ(full.label, "default");
    EXPECT_EQ(full.ids, (std::vector<int>{1, 2}));

    Piece partial = PieceMap().Read(root[1]);
    // An absent key is not an error: the member keeps the -1 from its initialiser.
    EXPECT_EQ(partial.type, -1);
    EXPECT_FLOAT_EQ(partial.x, 3.0f);

    // Though 1.0 is a whole number, its spelling makes it fractional. The path starts with the
    // index because the root is an array.
    EXPECT_EQ(FailureOf([&] { PieceMap().Read(root[2]); }),
              "Text/1data at [2].type: expected an integer, found a fractional number");
    // A single object is not taken as an array of one.
    EXPECT_EQ(FailureOf([&] { PieceMap().ReadArray(root[0]); }),
              "Text/1data at [0]: expected an array, found an object");
}
