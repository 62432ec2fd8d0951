// The screen keyboard of the system the game runs on: SDL's, or none in a build without SDL.
#pragma once

#include <memory>

#include "platform/toolkit/ScreenKeyboard.h"

namespace Brenso::Toolkit::SystemScreenKeyboard {

bool IsAvailable();
// Null when the system has none.
std::unique_ptr<ScreenKeyboard> Open(const ScreenKeyboardRequest& request);

} // namespace Brenso::Toolkit::SystemScreenKeyboard
