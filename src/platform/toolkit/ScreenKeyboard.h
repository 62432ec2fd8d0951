// The platform's on-screen keyboard, opened by a text field while it is selected: it edits its
// own copy of the text, which the field polls once a frame, and ends done (confirmed) or inactive
// (hidden by the player). Where the platform has no screen keyboard nothing opens and typed
// characters reach the field through the input manager instead.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace Brenso::Toolkit {

struct ScreenKeyboardRequest {
    std::string text;
    bool secure = false; // a password: no suggestions, no echo in the keyboard's line
    bool autocorrection = false;
    bool multiline = false;
    bool alert = false;
    bool hideInput = false; // false: the keyboard shows its own input line
};

class ScreenKeyboard {
public:
    virtual ~ScreenKeyboard() = default;

    virtual const std::string& Text() const = 0;
    virtual bool Done() const = 0;
    virtual bool Active() const = 0;
    // Hides the keyboard; it is then inactive.
    virtual void Close() = 0;

    using Opener = std::function<std::unique_ptr<ScreenKeyboard>(const ScreenKeyboardRequest&)>;

    // Whether this platform has a screen keyboard (or a test stands one in).
    static bool IsSupported();
    // The open keyboard, or null where there is none.
    static std::unique_ptr<ScreenKeyboard> Open(const ScreenKeyboardRequest& request);
    // Replaces the platform's keyboard (tests); an empty opener restores it.
    static void SetOpener(Opener opener);
};

} // namespace Brenso::Toolkit
