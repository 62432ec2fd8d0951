// The sender a toolkit widget passes with its message (the pressed item, the toggled button, the
// tab group), or null when the message carried something else.
#pragma once

#include <any>

namespace Brenso::Game::Screens {

template <class T> T* ArgumentAs(const std::any& argument)
{
    if (const auto* pointer = std::any_cast<T*>(&argument))
        return *pointer;
    return nullptr;
}

} // namespace Brenso::Game::Screens
