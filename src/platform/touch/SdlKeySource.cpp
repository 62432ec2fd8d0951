// SdlKeySource: key names to SDL scancodes.
#include "platform/touch/SdlKeySource.h"

#include <SDL.h>

namespace Brenso::Touch {

// Answers key queries by mapping each Key to an SDL scancode and looking it up in SDL's keyboard
// state array. The single instance has no state of its own and is built on the first call.
const SdlKeySource& SdlKeySource::Instance()
{
    static SdlKeySource source;
    return source;
}

bool SdlKeySource::IsDown(Key key) const
{
    SDL_Scancode code = SDL_SCANCODE_UNKNOWN;
    switch (key) {
    case Key::Left:
        code = SDL_SCANCODE_LEFT;
        break;
    case Key::Right:
        code = SDL_SCANCODE_RIGHT;
        break;
    case Key::A:
        code = SDL_SCANCODE_A;
        break;
    case Key::D:
        code = SDL_SCANCODE_D;
        break;
    case Key::Up:
        code = SDL_SCANCODE_UP;
        break;
    case Key::W:
        code = SDL_SCANCODE_W;
        break;
    case Key::Space:
        code = SDL_SCANCODE_SPACE;
        break;
    case Key::Tab:
        code = SDL_SCANCODE_TAB;
        break;
    }
    int count = 0;
    const Uint8* state = SDL_GetKeyboardState(&count);
    // The array's length comes from SDL, so the scancode is checked against it before it is used
    // as an index.
    return state && int(code) < count && state[code] != 0;
}

} // namespace Brenso::Touch
