// InputManager's window side: SDL's mouse, touch, wheel and key events as pointer and text input,
// and SDL's text input switched with the focused field.
#include "platform/toolkit/InputManager.h"

#include <SDL.h>

#include "platform/engine/Application.h"

namespace Brenso::Toolkit {

void InputManager::SetTextInputActive(bool active)
{
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        return; // headless: text arrives through TypeText only
    }
    active ? SDL_StartTextInput() : SDL_StopTextInput();
}

// Translates and queues; items react in the next Update. SDL measures y down from the top, the
// toolkit up from the bottom: in a window 600 high, y 100 becomes 500.
void InputManager::HandleWindowEvent(const SDL_Event& event)
{
    const float height = static_cast<float>(Engine::Application::ScreenHeight());
    const float width = static_cast<float>(Engine::Application::ScreenWidth());
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // Touches arrive as finger events; their emulated mouse twins are skipped.
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) {
            break;
        }
        {
            const Engine::Vector2 at{static_cast<float>(event.button.x), height - static_cast<float>(event.button.y)};
            event.type == SDL_MOUSEBUTTONDOWN ? PointerDown(MousePointer, at) : PointerUp(MousePointer, at);
            break;
        }
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID) {
            break;
        }
        // Queued for every motion, before the drag move, so the stored mouse position is current
        // when the pressed item follows.
        MouseMove({static_cast<float>(event.motion.x), height - static_cast<float>(event.motion.y)});
        // Without the left button held there is no press to move.
        if (event.motion.state & SDL_BUTTON_LMASK) {
            PointerMove(MousePointer,
                        {static_cast<float>(event.motion.x), height - static_cast<float>(event.motion.y)});
        }
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // The low 16 bits plus one give 1 to 65536, so a finger never takes the mouse's id 0, even
        // when SDL numbers it 0.
        const int id = 1 + static_cast<int>(event.tfinger.fingerId & 0xFFFF);
        // Finger positions are fractions of the window: x 0.25 in a width of 800 is pixel 200.
        const Engine::Vector2 at{event.tfinger.x * width, (1.0f - event.tfinger.y) * height};
        if (event.type == SDL_FINGERDOWN)
            PointerDown(id, at);
        else if (event.type == SDL_FINGERUP)
            PointerUp(id, at);
        else
            PointerMove(id, at);
        break;
    }
    case SDL_MOUSEWHEEL:
        // A flipped wheel reports the opposite sign; negating it keeps one direction for handlers.
        Wheel(static_cast<float>(event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y));
        break;
    case SDL_TEXTINPUT:
        TypeText(event.text.text);
        break;
    // SDL sends these keys as key events, not as text input, so they join the typed text as
    // control characters. Key repeats arrive here too, so a held backspace keeps deleting.
    case SDL_KEYDOWN:
        // Takes effect at once, unlike the queued input.
        usesTouch_ = false;
        switch (event.key.keysym.sym) {
        case SDLK_BACKSPACE:
            TypeText("\b");
            break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            TypeText("\n");
            break;
        case SDLK_TAB:
            TypeText("\t");
            break;
        case SDLK_ESCAPE:
            TypeText("\x1b");
            break;
        default:
            break;
        }
        break;
    default:
        break;
    }
}

} // namespace Brenso::Toolkit
