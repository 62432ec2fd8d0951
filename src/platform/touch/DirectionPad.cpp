// DirectionPad: touch first, keyboard when the pad is not touched.
#include "platform/touch/DirectionPad.h"

#include "platform/engine/ComponentRegistry.h"

#include <algorithm>

namespace Brenso::Touch {

BRENSO_REGISTER_COMPONENT(DirectionPad)

float DirectionPad::GetAxis(std::string_view axis) const {
    if (axis != HorizontalAxis || !Accepts()) return 0.0f;
    return touch_ != 0.0f ? touch_ : keys_;
}

void DirectionPad::SetTouchAxis(float value) { touch_ = Accepts() ? std::clamp(value, -1.0f, 1.0f) : 0.0f; }

void DirectionPad::ReadKeys(const KeySource* keys) {
    if (!keys || !Accepts()) {
        keys_ = 0;
        return;
    }
    bool left = keys->IsDown(Key::Left) || keys->IsDown(Key::A);
    bool right = keys->IsDown(Key::Right) || keys->IsDown(Key::D);
    keys_ = float(int(right) - int(left));
}

void DirectionPad::Release() {
    touch_ = 0;
    keys_ = 0;
}

}  // namespace Brenso::Touch
