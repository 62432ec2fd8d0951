// SDL's screen keyboard: shown by starting text input on a platform that has one. Its text is the
// field's text edited by the characters typed while it is shown; Return confirms it, and hiding the
// keyboard leaves it inactive.
#pragma once

#include <string>

#include "platform/toolkit/ScreenKeyboard.h"

namespace Brenso::Toolkit {

class SdlScreenKeyboard : public ScreenKeyboard {
public:
    static bool IsAvailable();

    explicit SdlScreenKeyboard(const ScreenKeyboardRequest& request);
    ~SdlScreenKeyboard() override;

    const std::string& Text() const override;
    bool Done() const override { return done_; }
    bool Active() const override;
    void Close() override;

private:
    void ReadTyped();

    mutable std::string text_;
    bool done_ = false;
    bool closed_ = false;
    mutable bool seenShown_ = false;
    int inputUpdateHandler_ = 0;
};

} // namespace Brenso::Toolkit
