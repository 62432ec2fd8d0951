// Reads a command line against one table of options. A row names its word, what must follow it
// (nothing for a flag) and the member that takes the value, so adding an option is adding a row:
//   Engine::CommandOption<Options>::Flag("--headless", &Options::headless),
//   Engine::CommandOption<Options>::Value("--play-level", "a whole number", &Options::level),
// A member that is a std::optional is set, a std::vector gets the value appended, anything else is
// assigned. Every unknown word and every missing or malformed value is reported once, in order,
// and reading goes on past it, so one run names every mistake.
#pragma once

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace Brenso::Engine {

namespace CommandValues {

// What a member of type M holds one value of.
template <class M> struct Stored {
    using Type = M;
    static void Put(M& member, M value) { member = std::move(value); }
};
template <class T> struct Stored<std::optional<T>> {
    using Type = T;
    static void Put(std::optional<T>& member, T value) { member = std::move(value); }
};
template <class T> struct Stored<std::vector<T>> {
    using Type = T;
    static void Put(std::vector<T>& member, T value) { member.push_back(std::move(value)); }
};

// The value a word stands for, or nothing when the word is not one.
std::optional<int> ReadWholeNumber(const std::string& text);
template <class T> std::optional<T> Read(const std::string& text)
{
    if constexpr (std::is_same_v<T, int>)
        return ReadWholeNumber(text);
    else
        return T(text); // texts and paths take any word
}

} // namespace CommandValues

template <class Options> struct CommandOption {
    std::string word;  // "--play-level"
    std::string value; // what must follow, as the errors name it ("a whole number"); empty: a flag
    // Stores the value (empty for a flag); false when the value is malformed.
    std::function<bool(Options&, const std::string&)> store;

    static CommandOption Flag(std::string word, bool Options::*member)
    {
        return {std::move(word), "", [member](Options& options, const std::string&) {
                    options.*member = true;
                    return true;
                }};
    }
    // `read` turns the word into the stored value (an optional of it; nothing when malformed).
    template <class Member, class Reader>
    static CommandOption Value(std::string word, std::string value, Member Options::*member, Reader read)
    {
        return {std::move(word), std::move(value), [member, read](Options& options, const std::string& text) {
                    auto parsed = read(text);
                    if (!parsed)
                        return false;
                    CommandValues::Stored<Member>::Put(options.*member, std::move(*parsed));
                    return true;
                }};
    }
    template <class Member> static CommandOption Value(std::string word, std::string value, Member Options::*member)
    {
        return Value(std::move(word), std::move(value), member,
                     CommandValues::Read<typename CommandValues::Stored<Member>::Type>);
    }
};

class CommandLine {
public:
    // The arguments after the program's name.
    static std::vector<std::string> Arguments(int argc, char** argv);

    // Stores every option of `arguments` into `options`; returns the mistakes, e.g.
    // "unknown option \"--levl\"", "--assets needs a folder", "--frames needs a whole number, not \"x\"".
    template <class Options>
    static std::vector<std::string> Read(const std::vector<CommandOption<Options>>& table,
                                         const std::vector<std::string>& arguments, Options& options)
    {
        std::vector<std::string> errors;
        for (std::size_t i = 0; i < arguments.size(); ++i) {
            const std::string& word = arguments[i];
            const auto row = std::find_if(table.begin(), table.end(), [&word](const CommandOption<Options>& option) {
                return option.word == word;
            });
            if (row == table.end()) {
                errors.push_back("unknown option \"" + word + "\"");
            } else if (row->value.empty()) {
                row->store(options, "");
            } else if (i + 1 >= arguments.size() || IsOptionWord(arguments[i + 1])) {
                // The next option is not taken for this one's value.
                errors.push_back(word + " needs " + row->value);
            } else if (const std::string& text = arguments[++i]; !row->store(options, text)) {
                errors.push_back(word + " needs " + row->value + ", not \"" + text + "\"");
            }
        }
        return errors;
    }

    // Every option of the table with what follows it, for the line after a wrong command line:
    // "--headless, --play-level <a whole number>".
    template <class Options> static std::string Known(const std::vector<CommandOption<Options>>& table)
    {
        std::string known;
        for (const CommandOption<Options>& option : table) {
            if (!known.empty())
                known += ", ";
            known += option.word;
            if (!option.value.empty())
                known += " <" + option.value + ">";
        }
        return known;
    }

private:
    static bool IsOptionWord(const std::string& word);
};

} // namespace Brenso::Engine
