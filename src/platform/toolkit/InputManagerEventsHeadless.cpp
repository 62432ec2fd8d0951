// A build without SDL has no window events: pointers and text arrive through the input calls alone.
#include "platform/toolkit/InputManager.h"

namespace Brenso::Toolkit {

void InputManager::SetTextInputActive(bool) {}

void InputManager::HandleWindowEvent(const SDL_Event&) {}

} // namespace Brenso::Toolkit
