/*
 * Edits its own copy of the requested text with what SDL text input delivers. The constructor
 * starts text input and hooks ReadTyped to the input update, which applies the typed characters
 * until Return or Close. Text input is stopped once, by Close or else by the destructor, which
 * also removes the hook.
 */
#include "platform/toolkit/SdlScreenKeyboard.h"

#include <SDL.h>

#include "platform/toolkit/InputManager.h"
#include "platform/toolkit/Utf8.h"

namespace Brenso::Toolkit {

namespace {
constexpr char32_t Backspace = 8;
constexpr char32_t LineFeed = 10;
constexpr char32_t CarriageReturn = 13;
} // namespace

bool SdlScreenKeyboard::IsAvailable()
{
    return SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_HasScreenKeyboardSupport() == SDL_TRUE;
}

SdlScreenKeyboard::SdlScreenKeyboard(const ScreenKeyboardRequest& request) : text_(request.text)
{
    SDL_StartTextInput();
    if (InputManager* input = InputManager::Instance())
        inputUpdateHandler_ = input->OnInputUpdate.Add([this] { ReadTyped(); });
}

SdlScreenKeyboard::~SdlScreenKeyboard()
{
    // Zero means no handler was added, as when there was no input manager at construction.
    if (inputUpdateHandler_ != 0)
        if (InputManager* input = InputManager::Instance())
            input->OnInputUpdate.Remove(inputUpdateHandler_);
    if (!closed_)
        SDL_StopTextInput();
}

const std::string& SdlScreenKeyboard::Text() const { return text_; }

bool SdlScreenKeyboard::Active() const
{
    if (closed_)
        return false;
    // The keyboard slides in a few frames after text input starts: it is hidden by the player only
    // once it has been seen.
    SDL_Window* window = SDL_GetKeyboardFocus();
    const bool shown = window && SDL_IsScreenKeyboardShown(window) == SDL_TRUE;
    // Active is const but has to remember this sighting, hence the mutable flag.
    if (shown)
        seenShown_ = true;
    return shown || !seenShown_;
}

void SdlScreenKeyboard::Close()
{
    if (closed_)
        return;
    closed_ = true;
    SDL_StopTextInput();
}

void SdlScreenKeyboard::ReadTyped()
{
    const InputManager* input = InputManager::Instance();
    if (!input || done_ || closed_)
        return;
    // Editing whole code points lets Backspace remove a character such as é at once, not just one
    // of its two UTF-8 bytes.
    std::u32string chars = DecodeUtf8(text_);
    for (const char32_t c : DecodeUtf8(input->TypedText())) {
        if (c == Backspace) {
            if (!chars.empty())
                chars.pop_back();
        } else if (c == LineFeed || c == CarriageReturn) {
            // Characters after Return are dropped, but edits made before it in the same batch are
            // still stored below.
            done_ = true;
            // Other control codes below 32 are ignored.
            break;
        } else if (c >= 32) {
            chars.push_back(c);
        }
    }
    text_ = EncodeUtf8(chars);
}

} // namespace Brenso::Toolkit
