/*
 * Reports no screen keyboard and opens none, so Open returns null for every request.
 */
#include "platform/toolkit/SystemScreenKeyboard.h"

namespace Brenso::Toolkit::SystemScreenKeyboard {

bool IsAvailable() { return false; }

std::unique_ptr<ScreenKeyboard> Open(const ScreenKeyboardRequest&) { return nullptr; }

} // namespace Brenso::Toolkit::SystemScreenKeyboard
