// TouchButton: held from the screen or the keyboard.
#include "platform/touch/TouchButton.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/toolkit/TouchItem.h"

namespace Brenso::Touch {

// Reports a hold from any of three sources: a flag set by code, the keys sampled by ReadKeys, and
// the touch item's live press state. Accepts gates them all, both when they are stored and when
// they are read.
BRENSO_REGISTER_COMPONENT(TouchButton)

bool TouchButton::IsHeld() const { return Accepts() && (pressed_ || keys_ || (Item() && Item()->IsPressed())); }

void TouchButton::SetPressed(bool pressed) { pressed_ = pressed && Accepts(); }

void TouchButton::ReadKeys(const KeySource* keys)
{
    // A null key source or a switched-off button stores false, so an earlier key press does not
    // linger.
    keys_ = keys && Accepts() && (keys->IsDown(Key::Up) || keys->IsDown(Key::W) || keys->IsDown(Key::Space));
}

void TouchButton::Release()
{
    pressed_ = false;
    keys_ = false;
}

} // namespace Brenso::Touch
