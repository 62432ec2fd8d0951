/*
 * Opens a screen keyboard through a replaceable opener, falling back to the system's own while
 * that opener is empty.
 */
#include "platform/toolkit/ScreenKeyboard.h"

#include "platform/toolkit/SystemScreenKeyboard.h"

namespace Brenso::Toolkit {

namespace {
// Built on first use, so it is ready even if SetOpener runs during static initialisation.
ScreenKeyboard::Opener& Replacement()
{
    static ScreenKeyboard::Opener opener;
    return opener;
}
} // namespace

bool ScreenKeyboard::IsSupported() { return Replacement() || SystemScreenKeyboard::IsAvailable(); }

std::unique_ptr<ScreenKeyboard> ScreenKeyboard::Open(const ScreenKeyboardRequest& request)
{
    if (Replacement())
        return Replacement()(request);
    return SystemScreenKeyboard::Open(request);
}

void ScreenKeyboard::SetOpener(Opener opener) { Replacement() = std::move(opener); }

} // namespace Brenso::Toolkit
