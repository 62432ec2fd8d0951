// Scroll bars.
#include "platform/toolkit/ScrollBar.h"

#include <algorithm>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Transform.h"
#include "platform/toolkit/InputManager.h"

namespace Brenso::Toolkit {

// Keeps one clamped value and shows it as a thumb position between two local points. Fixed steps
// and touches both end in SetValue, which moves the thumb and raises OnScroll, while
// SetValueNoCallback moves the thumb silently. OnEnable hooks the bar item's press and release
// plus the input update, so the touch is followed on each update between the two. OnDisable
// unhooks them and ends the drag.
BRENSO_REGISTER_COMPONENT(ScrollBar)

void ScrollBar::Describe(Engine::FieldSet<ScrollBar>& f)
{
    f.Field("barUIItem", &ScrollBar::barUIItem)
        .Field("thumbTransform", &ScrollBar::thumbTransform)
        .Field("thumbStart", &ScrollBar::thumbStart)
        .Field("thumbEnd", &ScrollBar::thumbEnd)
        .Field("buttonUpDownScrollDistance", &ScrollBar::buttonUpDownScrollDistance);
}

void ScrollBar::SetValue(float value)
{
    value = std::clamp(value, 0.0f, 1.0f);
    // Returning before the event means a listener that writes the same value back cannot start an
    // endless exchange.
    if (value == value_) {
        return;
    }
    value_ = value;
    // The value and thumb are both up to date before listeners run.
    PlaceThumb();
    OnScroll.Invoke(this);
}

void ScrollBar::SetValueNoCallback(float value)
{
    value_ = std::clamp(value, 0.0f, 1.0f);
    PlaceThumb();
}

void ScrollBar::ScrollUpOrDown(int direction)
{
    // Only the sign counts: -3 moves one step, and 0 does nothing.
    if (direction < 0) {
        ScrollUpFixed();
    } else if (direction > 0) {
        ScrollDownFixed();
    }
}

void ScrollBar::PlaceThumb()
{
    if (thumbTransform) {
        thumbTransform->GetTransform().SetLocalPosition(Engine::Vector3::Lerp(thumbStart, thumbEnd, value_));
    }
}

void ScrollBar::OnEnable()
{
    PlaceThumb();
    if (barUIItem) {
        downHandler_ = barUIItem->OnDown.Add([this](TouchItem*) {
            dragging_ = true;
            // The press itself moves the value, without waiting for the next input update.
            FollowTouch();
        });
        upHandler_ = barUIItem->OnUp.Add([this](TouchItem*) { dragging_ = false; });
    }
    if (InputManager* input = InputManager::Instance()) {
        inputHandler_ = input->OnInputUpdate.Add([this] {
            if (dragging_) {
                FollowTouch();
            }
        });
    }
}

void ScrollBar::OnDisable()
{
    if (barUIItem) {
        barUIItem->OnDown.Remove(downHandler_);
        barUIItem->OnUp.Remove(upHandler_);
    }
    if (InputManager* input = InputManager::Instance()) {
        input->OnInputUpdate.Remove(inputHandler_);
    }
    // A release while disabled goes unheard, so a drag left on would resume by itself after
    // enabling.
    dragging_ = false;
}

void ScrollBar::FollowTouch()
{
    InputManager* input = InputManager::Instance();
    if (input == nullptr || !barUIItem) {
        return;
    }
    // Project the touch onto the thumb's track in this object's local space.
    const Engine::Vector3 world = input->ScreenToWorldAt(GetGameObject(), barUIItem->Touch().position);
    const Engine::Vector3 local = GetTransform().InverseTransformPoint(world);
    const Engine::Vector3 track = thumbEnd - thumbStart;
    const float lengthSquared = Engine::Vector3::Dot(track, track);
    // A track of zero length has no direction and would divide by zero.
    if (lengthSquared > 0.0f) {
        // With a track from (0, 0) to (0, -4), a touch at (1, -1) gives 4 / 16 = 0.25. The
        // sideways offset drops out, and SetValue clamps touches past either end.
        SetValue(Engine::Vector3::Dot(local - thumbStart, track) / lengthSquared);
    }
}

} // namespace Brenso::Toolkit
