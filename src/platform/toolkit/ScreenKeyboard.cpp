/*
 * Picks the on-screen keyboard a caller gets: an installed opener wins over the SDL keyboard, and
 * with neither available Open returns null.
 */
#include "platform/toolkit/ScreenKeyboard.h"

#include "platform/toolkit/SdlScreenKeyboard.h"

namespace Brenso::Toolkit {

namespace {
ScreenKeyboard::Opener& Replacement()
{
    // Built on first use, so SetOpener also works while other statics are still being initialised.
    static ScreenKeyboard::Opener opener;
    return opener;
}
} // namespace

bool ScreenKeyboard::IsSupported() { return Replacement() || SdlScreenKeyboard::IsAvailable(); }

std::unique_ptr<ScreenKeyboard> ScreenKeyboard::Open(const ScreenKeyboardRequest& request)
{
    if (Replacement())
        return Replacement()(request);
    if (!SdlScreenKeyboard::IsAvailable())
        return nullptr;
    return std::make_unique<SdlScreenKeyboard>(request);
}

void ScreenKeyboard::SetOpener(Opener opener) { Replacement() = std::move(opener); }

} // namespace Brenso::Toolkit
