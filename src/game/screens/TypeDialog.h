// The modes of the common dialog.
#pragma once

#include <cstdint>

namespace Brenso::Game::Screens {

enum class TypeDialog : std::int32_t {
    Loading = 0,
    Network = 1,
    LoadingGame = 2,
    Notification = 3,
    YesNo = 4,
};

} // namespace Brenso::Game::Screens
