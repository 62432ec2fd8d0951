// DirectionPad: touch first, keyboard when the pad is not touched.
#include "platform/touch/DirectionPad.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/toolkit/InputManager.h"
#include "platform/toolkit/TouchItem.h"

#include <algorithm>

namespace Brenso::Touch {

// Combines three sources into one left/right axis: a value set by code, the press on the pad's
// touch item, and the keyboard. ReadKeys samples the last two and stores them, and GetAxis returns
// the first nonzero source in that order. Each entry point checks Accepts, so a pad that is
// switched off reads 0.
BRENSO_REGISTER_COMPONENT(DirectionPad)

float DirectionPad::GetAxis(std::string_view axis) const
{
    if (axis != HorizontalAxis || !Accepts())
        return 0.0f;
    if (touch_ != 0.0f)
        return touch_;
    return itemAxis_ != 0.0f ? itemAxis_ : keys_;
}

void DirectionPad::SetTouchAxis(float value) { touch_ = Accepts() ? std::clamp(value, -1.0f, 1.0f) : 0.0f; }

float DirectionPad::ItemAxis() const
{
    Toolkit::TouchItem* item = Item();
    Toolkit::InputManager* input = Toolkit::InputManager::Instance();
    if (!item || !item->IsPressed() || !input)
        return 0.0f;
    Render::Camera* camera = input->UICameraFor(GetGameObject());
    Engine::Rect area = item->WorldHitRect();
    if (!camera || area.width <= 0)
        return 0.0f;
    // Left of the pad's middle third is left, right of it is right: a thumb resting near the
    // middle does not drift.
    float left = camera->WorldToScreenPoint({area.x, area.y, 0}).x;
    // Both edges are turned into screen pixels because the touch position is in pixels.
    float right = camera->WorldToScreenPoint({area.x + area.width, area.y, 0}).x;
    // Keeps the division below from a zero or negative width.
    if (right <= left)
        return 0.0f;
    float at = (item->Touch().position.x - left) / (right - left);
    // With edges at 100 and 400, a touch at 180 gives 0.27 and so -1, while 250 gives 0.5 and so
    // 0. A finger that slid off the left edge gives a negative fraction and still reads -1.
    return at < 1.0f / 3 ? -1.0f : at > 2.0f / 3 ? 1.0f : 0.0f;
}

void DirectionPad::ReadKeys(const KeySource* keys)
{
    itemAxis_ = Accepts() ? ItemAxis() : 0.0f;
    if (!keys || !Accepts()) {
        keys_ = 0;
        return;
    }
    bool left = keys->IsDown(Key::Left) || keys->IsDown(Key::A);
    bool right = keys->IsDown(Key::Right) || keys->IsDown(Key::D);
    // Holding both directions cancels out to 0.
    keys_ = float(int(right) - int(left));
}

void DirectionPad::Release()
{
    touch_ = 0;
    itemAxis_ = 0;
    keys_ = 0;
}

} // namespace Brenso::Touch
