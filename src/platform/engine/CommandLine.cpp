/*
 * Supplies the option reader's non-template helpers, which list the arguments, recognise option
 * words and parse whole numbers.
 */
#include "platform/engine/CommandLine.h"

#include <charconv>

namespace Brenso::Engine {

std::optional<int> CommandValues::ReadWholeNumber(const std::string& text)
{
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // The whole text must parse: "-5" is accepted, while "12x", "+5" and out-of-range numbers give
    // nothing.
    if (text.empty() || error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

std::vector<std::string> CommandLine::Arguments(int argc, char** argv)
{
    std::vector<std::string> out;
    for (int i = 1; i < argc; ++i)
        out.emplace_back(argv[i]);
    return out;
}

bool CommandLine::IsOptionWord(const std::string& word) { return word.rfind("--", 0) == 0; }

} // namespace Brenso::Engine
