/*
 * Forwards to the SDL keyboard; Open checks availability itself, so a caller that skipped
 * IsAvailable gets null instead of a keyboard.
 */
#include "platform/toolkit/SystemScreenKeyboard.h"

#include "platform/toolkit/SdlScreenKeyboard.h"

namespace Brenso::Toolkit::SystemScreenKeyboard {

bool IsAvailable() { return SdlScreenKeyboard::IsAvailable(); }

std::unique_ptr<ScreenKeyboard> Open(const ScreenKeyboardRequest& request)
{
    if (!SdlScreenKeyboard::IsAvailable())
        return nullptr;
    return std::make_unique<SdlScreenKeyboard>(request);
}

} // namespace Brenso::Toolkit::SystemScreenKeyboard
