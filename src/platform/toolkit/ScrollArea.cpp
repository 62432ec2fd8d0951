// Plain scroll area.
#include "platform/toolkit/ScrollArea.h"

#include <algorithm>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Transform.h"
#include "platform/toolkit/InputManager.h"

namespace Brenso::Toolkit {

// Maps a scroll value from 0 to 1 onto the position of a content object and keeps a scroll bar in
// step. Bar changes and swipes end in SetValue, which clamps, places the content, updates the bar
// and then raises OnScroll on a change; wheel steps go to the bar if there is one. OnEnable
// subscribes to the bar, the background item and the input manager, which must already be awake
// for swipes and the wheel to work, and OnDisable removes those handlers by their stored ids.
BRENSO_REGISTER_COMPONENT(ScrollArea)

namespace {
constexpr float WheelStep = 0.1f;
}

void ScrollArea::Describe(Engine::FieldSet<ScrollArea>& f)
{
    f.Field("contentLength", &ScrollArea::contentLength)
        .Field("visibleAreaLength", &ScrollArea::visibleAreaLength)
        .Field("contentContainer", &ScrollArea::contentContainer)
        .Field("scrollBar", &ScrollArea::scrollBar)
        .Field("backgroundUIItem", &ScrollArea::backgroundUIItem)
        .Field("scrollAxes", &ScrollArea::scrollAxes)
        .Field("allowSwipeScrolling", &ScrollArea::allowSwipeScrolling)
        .Field("allowScrollWheel", &ScrollArea::allowScrollWheel);
}

void ScrollArea::SetValue(float value)
{
    value = std::clamp(value, 0.0f, 1.0f);
    const bool changed = value != value_;
    value_ = value;
    // Runs even when the value is unchanged, because SetLengths passes the same value after
    // altering the range.
    PlaceContent();
    if (scrollBar) {
        // The bar's OnScroll handler calls SetValue, so the bar is set without a callback to keep
        // this from re-entering.
        scrollBar->SetValueNoCallback(value_);
    }
    if (changed) {
        OnScroll.Invoke(this);
    }
}

void ScrollArea::SetLengths(float content, float visible)
{
    contentLength = content;
    visibleAreaLength = visible;
    if (scrollBar) {
        scrollBar->GetGameObject().SetActive(visibleAreaLength < contentLength);
    }
    // The fraction is kept, not the offset: at 0.5 a range of 100 puts the content at 50, and a
    // range of 200 puts it at 100. With nothing to scroll it returns to 0.
    SetValue(Range() > 0.0f ? value_ : 0.0f);
}

void ScrollArea::PlaceContent()
{
    if (!contentContainer) {
        return;
    }
    Engine::Transform& transform = contentContainer->GetTransform();
    Engine::Vector3 position = transform.LocalPosition();
    const float offset = std::max(0.0f, Range() * value_);
    // Content moves left to show more on the x axis and up on the y axis.
    if (scrollAxes == ScrollAxis::XAxis) {
        position.x = -offset;
    } else {
        position.y = offset;
    }
    transform.SetLocalPosition(position);
}

void ScrollArea::Drag()
{
    InputManager* input = InputManager::Instance();
    // The range test also protects the division below from zero.
    if (!pressed_ || input == nullptr || !backgroundUIItem || Range() <= 0.0f) {
        return;
    }
    const Engine::Vector3 local = GetTransform().InverseTransformPoint(
        input->ScreenToWorldAt(backgroundUIItem->GetGameObject(), backgroundUIItem->Touch().position));
    const float travel = AxisOf(local) - pressAxis_;
    // Travel is measured from the press point, so rounding does not add up over frames. Dragging
    // up by 20 over a range of 200 adds 0.1 to the value at the press; on the x axis the sign
    // flips, because content moves left as the value grows.
    SetValue(pressValue_ + (scrollAxes == ScrollAxis::XAxis ? -travel : travel) / Range());
}

void ScrollArea::OnEnable()
{
    InputManager* input = InputManager::Instance();
    if (scrollBar) {
        scrollBar->GetGameObject().SetActive(visibleAreaLength < contentLength);
        handlers_[0] = scrollBar->OnScroll.Add([this](ScrollBar* bar) { SetValue(bar->Value()); });
    }
    if (backgroundUIItem) {
        handlers_[1] = backgroundUIItem->OnDown.Add([this, input](TouchItem* item) {
            if (!allowSwipeScrolling || input == nullptr)
                return;
            pressed_ = true;
            pressAxis_ = AxisOf(GetTransform().InverseTransformPoint(
                input->ScreenToWorldAt(item->GetGameObject(), item->Touch().position)));
            pressValue_ = value_;
        });
        handlers_[2] = backgroundUIItem->OnUp.Add([this](TouchItem*) { pressed_ = false; });
        handlers_[3] = backgroundUIItem->OnHoverOver.Add([this](TouchItem*) { hovered_ = true; });
        handlers_[4] = backgroundUIItem->OnHoverOut.Add([this](TouchItem*) { hovered_ = false; });
    }
    if (input != nullptr) {
        handlers_[5] = input->OnInputUpdate.Add([this] { Drag(); });
        wheelHandler_ = input->OnScrollWheelChange.Add([this](float delta) {
            if (!hovered_ || !allowScrollWheel || delta == 0.0f)
                return;
            if (scrollBar) {
                // A positive delta scrolls back towards the start: the bar gets -1, or without a
                // bar the value drops by one step, such as from 0.5 to 0.4.
                scrollBar->ScrollUpOrDown(delta > 0.0f ? -1 : 1);
            } else {
                SetValue(value_ + (delta > 0.0f ? -WheelStep : WheelStep));
            }
        });
    }
}

void ScrollArea::OnDisable()
{
    if (scrollBar) {
        scrollBar->OnScroll.Remove(handlers_[0]);
    }
    if (backgroundUIItem) {
        backgroundUIItem->OnDown.Remove(handlers_[1]);
        backgroundUIItem->OnUp.Remove(handlers_[2]);
        backgroundUIItem->OnHoverOver.Remove(handlers_[3]);
        backgroundUIItem->OnHoverOut.Remove(handlers_[4]);
    }
    if (InputManager* input = InputManager::Instance()) {
        input->OnInputUpdate.Remove(handlers_[5]);
        input->OnScrollWheelChange.Remove(wheelHandler_);
    }
    // With the handlers removed, no release or hover-out can reset these flags, and a swipe held
    // at this moment would otherwise carry on after the next enable.
    pressed_ = false;
    hovered_ = false;
}

} // namespace Brenso::Toolkit
