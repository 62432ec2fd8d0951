// Region codes are shown in upper case; codes are ASCII, other bytes pass through unchanged.
#pragma once

#include <string>

namespace Brenso::Game::Screens {

inline std::string UpperCase(std::string text)
{
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}

} // namespace Brenso::Game::Screens
