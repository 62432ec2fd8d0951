// Reading a command line against an option table: every kind of member a row can fill, and each
// mistake named once without losing the words around it.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/CommandLine.h"

namespace Brenso::Engine {

namespace {

// The tests pass lists of words to CommandLine::Read together with a table that ties option names
// to members of this struct. Read fills the members and returns one message per mistake. The
// members cover a flag, a plain value, an optional value, a repeatable list and a value with its
// own reader, and their defaults show whether a row left them alone.
struct Sample {
    bool quiet = false;
    std::filesystem::path data = "default";
    std::optional<int> level;
    std::vector<std::filesystem::path> roots;
    std::optional<std::string> colour;
};

// Returning nullopt rejects the word. The message is then made from the row's own description, as
// in "--colour needs red or blue, not "green"".
std::optional<std::string> ReadColour(const std::string& text)
{
    if (text == "red" || text == "blue")
        return text;
    return std::nullopt;
}

// Built on first use and kept until the program ends, so the returned reference stays valid.
const std::vector<CommandOption<Sample>>& Table()
{
    static const std::vector<CommandOption<Sample>> table = {
        CommandOption<Sample>::Flag("--quiet", &Sample::quiet),
        CommandOption<Sample>::Value("--data", "a folder", &Sample::data),
        CommandOption<Sample>::Value("--level", "a whole number", &Sample::level),
        CommandOption<Sample>::Value("--root", "a folder", &Sample::roots),
        CommandOption<Sample>::Value("--colour", "red or blue", &Sample::colour, ReadColour),
    };
    return table;
}

} // namespace

TEST(CommandLine, EachRowFillsItsMember)
{
    Sample sample;
    // "-3" is taken as the value of --level: a single dash does not make a word an option. --root
    // is given twice and appends both folders in order.
    const auto errors = CommandLine::Read(
        Table(), {"--root", "a", "--quiet", "--level", "-3", "--root", "b", "--data", "d", "--colour", "blue"}, sample);
    EXPECT_TRUE(errors.empty());
    EXPECT_TRUE(sample.quiet);
    EXPECT_EQ(sample.data, "d");
    EXPECT_EQ(sample.level, -3);
    EXPECT_EQ(sample.roots, (std::vector<std::filesystem::path>{"a", "b"}));
    EXPECT_EQ(sample.colour, "blue");

    Sample untouched;
    EXPECT_TRUE(CommandLine::Read(Table(), {}, untouched).empty());
    EXPECT_FALSE(untouched.quiet);
    EXPECT_EQ(untouched.data, "default");
    EXPECT_FALSE(untouched.level);
}

TEST(CommandLine, NamesEachMistakeOnceAndReadsOn)
{
    struct Case {
        std::vector<std::string> arguments;
        std::vector<std::string> errors;
    };
    // An empty word counts as a given value, so its message quotes it, while a value missing at
    // the end of the list has nothing to quote. 2147483648 is one more than a 32-bit int can hold
    // and is refused, not wrapped.
    const std::vector<Case> cases = {
        {{"--root"}, {"--root needs a folder"}},
        // A missing value does not swallow the next option.
        {{"--data", "--quiet", "--level"}, {"--data needs a folder", "--level needs a whole number"}},
        {{"--level", "3x"}, {"--level needs a whole number, not \"3x\""}},
        {{"--level", ""}, {"--level needs a whole number, not \"\""}},
        {{"--level", "2147483648"}, {"--level needs a whole number, not \"2147483648\""}},
        {{"--colour", "green"}, {"--colour needs red or blue, not \"green\""}},
        {{"--levle", "--quiet", "stray"}, {"unknown option \"--levle\"", "unknown option \"stray\""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.empty() ? "" : c.arguments.front());
        // A fresh target for each case, so values read earlier cannot carry over.
        Sample sample;
        EXPECT_EQ(CommandLine::Read(Table(), c.arguments, sample), c.errors);
    }

    // The words around the mistakes still count.
    Sample sample;
    CommandLine::Read(Table(), {"--bogus", "--quiet", "--level", "x", "--root", "r"}, sample);
    EXPECT_TRUE(sample.quiet);
    // "x" is used up as the bad value of --level, and the member stays empty.
    EXPECT_FALSE(sample.level);
    EXPECT_EQ(sample.roots, (std::vector<std::filesystem::path>{"r"}));
}

} // namespace Brenso::Engine
