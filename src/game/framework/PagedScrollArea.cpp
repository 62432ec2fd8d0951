// Paged scroll area: press, drag, settle on a page, and the plain scroll-area duties.
#include "game/framework/PagedScrollArea.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"

namespace Brenso::Game::Utils {

// Turns touches into page changes. A press on the background item subscribes to the input
// manager's update; each update then moves the content with the finger or, after the release,
// eases it to a page and commits currentIndex at the end. Scroll-bar moves, wheel steps without a
// bar and length changes go through SetValue instead, which drops a running swipe when the value
// changes. Both paths share percent_, the content offset and the press and swipe flags. OnEnable
// adds the handlers and OnDisable removes them, so input reaches the area only while it is
// enabled.
BRENSO_REGISTER_COMPONENT(PagedScrollArea)

namespace {
constexpr float SnapSmoothTime = 0.1f;
// The settle ends once the smoothing has slowed below this many pages per second.
constexpr float SnapEndPagesPerSecond = 0.2f;
// Finger travel (local units) that turns the page on release.
constexpr float PageTurnTravel = 1.0f;

// One critically damped step from `current` toward `target`; never overshoots.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt)
{
    // The floor keeps the division below away from zero.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float k = omega * dt;
    // The polynomial stands in for exp(k), so e stays between 0 and 1 however long the frame. With
    // smoothTime 0.1 and dt 0.05, k is 1 and e about 0.37; starting at rest from 0 toward 1, the
    // result is about 0.26 and the velocity about 7.4.
    const float e = 1.0f / (1.0f + k + 0.48f * k * k + 0.235f * k * k * k);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float result = target + (change + temp) * e;
    // True when the step would cross the target, as with current 0, target 1 and a result of 1.05;
    // it then lands on the target with no velocity left.
    if ((target - current > 0.0f) == (result > target)) {
        result = target;
        velocity = 0.0f;
    }
    return result;
}
} // namespace

void PagedScrollArea::Describe(Engine::FieldSet<PagedScrollArea>& f)
{
    f.Field("contentLength", &PagedScrollArea::contentLength)
        .Field("visibleAreaLength", &PagedScrollArea::visibleAreaLength)
        .Field("contentContainer", &PagedScrollArea::contentContainer)
        .Field("scrollBar", &PagedScrollArea::scrollBar)
        .Field("backgroundUIItem", &PagedScrollArea::backgroundUIItem)
        .Field("scrollAxes", &PagedScrollArea::scrollAxes)
        .Field("allowSwipeScrolling", &PagedScrollArea::allowSwipeScrolling)
        .Field("allowScrollWheel", &PagedScrollArea::allowScrollWheel)
        .Field("backgroundLayoutItem", &PagedScrollArea::backgroundLayoutItem_)
        .Field("contentLayoutContainer", &PagedScrollArea::contentLayoutContainer_)
        .Field("SendMessageOnScrollMethodName", &PagedScrollArea::SendMessageOnScrollMethodName)
        .Field("indicatorHolder", &PagedScrollArea::indicatorHolder);
}

void PagedScrollArea::SetTotalIndex(int count)
{
    totalIndex = count;
    // Three pages of length 5 make a content of 15. currentIndex is not touched here.
    ChangeLengths(static_cast<float>(count) * visibleAreaLength, visibleAreaLength);
}

void PagedScrollArea::SetCurrentIndex(int index)
{
    currentIndex = index;
    // Matching prevIndex keeps a later settle on this same page from raising OnIndexChange.
    prevIndex = index;
}

// percent_ can leave the range while a drag overshoots an end, so callers get a clamped copy.
float PagedScrollArea::Value() const { return std::clamp(percent_, 0.0f, 1.0f); }

void PagedScrollArea::SetValue(float value)
{
    value = std::clamp(value, 0.0f, 1.0f);
    if (value != percent_) {
        percent_ = value;
        // Handlers already see the new value here, but the content has not moved yet.
        OnScroll.Invoke(this);
        // A value set from elsewhere ends the press or swipe; otherwise the next input update
        // would pull the content back to the finger or to its page.
        if (isBackgroundButtonDown_ || isSwipeScrollingInProgress_) {
            StopListening();
            isBackgroundButtonDown_ = false;
            isSwipeScrollingInProgress_ = false;
        }
        SendScrollMessage();
    }
    if (scrollBar)
        scrollBar->SetValueNoCallback(value);
    // Runs even for an unchanged value, because the range may have changed: value 0.5 is offset 1
    // at range 2 but offset 2 at range 4. A negative range gives offset 0.
    Engine::Vector3 offset = ContentOffset();
    AlongAxis(offset) = std::max(0.0f, Range() * value);
    SetContentOffset(offset);
}

Engine::GameObject* PagedScrollArea::SendMessageTarget() const
{
    return backgroundUIItem ? backgroundUIItem->sendMessageTarget.Get() : nullptr;
}

void PagedScrollArea::SetSendMessageTarget(Engine::GameObject* target)
{
    // The target is stored on the background item, so without one the call has no effect.
    if (backgroundUIItem)
        backgroundUIItem->sendMessageTarget = Engine::MakeRef(target);
}

void PagedScrollArea::SetBackgroundLayoutItem(Toolkit::Layout* layout)
{
    if (layout == backgroundLayoutItem_.Get())
        return;
    // The handler has to leave the old item before the reference is replaced. While disabled only
    // the reference changes, and OnEnable subscribes later.
    if (subscribed_ && backgroundLayoutItem_)
        backgroundLayoutItem_->OnReshape.Remove(reshapeId_);
    backgroundLayoutItem_ = Engine::MakeRef(layout);
    if (subscribed_ && layout)
        reshapeId_ =
            layout->OnReshape.Add([this](Engine::Vector3 dMin, Engine::Vector3 dMax) { OnFrameReshaped(dMin, dMax); });
}

void PagedScrollArea::SetContentLayoutContainer(Toolkit::LayoutContainer* container)
{
    if (container == contentLayoutContainer_.Get())
        return;
    if (subscribed_ && contentLayoutContainer_)
        contentLayoutContainer_->OnChangeContent.Remove(contentChangeId_);
    contentLayoutContainer_ = Engine::MakeRef(container);
    if (subscribed_ && container)
        contentChangeId_ = container->OnChangeContent.Add([this](Toolkit::LayoutContainer* c) { OnContentChanged(c); });
}

Engine::Vector3 PagedScrollArea::ContentOffset() const
{
    if (!contentContainer)
        return {};
    const Engine::Vector3 position = contentContainer->GetTransform().LocalPosition();
    // x is negated so that a positive offset means forward on both axes: content moved left or
    // moved up.
    return {-position.x, position.y, position.z};
}

void PagedScrollArea::SetContentOffset(Engine::Vector3 offset)
{
    if (contentContainer)
        contentContainer->GetTransform().SetLocalPosition({-offset.x, offset.y, offset.z});
}

Engine::Vector3 PagedScrollArea::TouchInLocalSpace() const
{
    // Needs a live background item; OnInputUpdate checks for one before each drag step.
    const Engine::Vector2 screen = backgroundUIItem->Touch().position;
    Engine::Vector3 world{screen.x, screen.y, 0.0f};
    Toolkit::InputManager* input = Toolkit::InputManager::Instance();
    // With a camera the touch is projected at the background's depth; without one, the screen
    // coordinates serve as world coordinates.
    if (Render::Camera* camera = input ? input->UICameraFor(GetGameObject()) : nullptr) {
        const float depth = backgroundUIItem->GetTransform().Position().z - camera->GetTransform().Position().z;
        world = camera->ScreenToWorldPoint({screen.x, screen.y, depth});
    }
    return GetTransform().InverseTransformPoint(world);
}

void PagedScrollArea::ChangeLengths(float newContent, float newVisible)
{
    float value = 0.0f;
    // Rescales the value so the content keeps its offset: content 3, page 1 and value 0.5 are
    // offset 1, and a new content of 5 gives 2 * 0.5 / 4 = 0.25, again offset 1. Equal new lengths
    // would divide by zero, so the value stays 0.
    if (newContent != visibleAreaLength && newContent != newVisible)
        value = (contentLength - visibleAreaLength) * Value() / (newContent - newVisible);
    contentLength = newContent;
    visibleAreaLength = newVisible;
    UpdateScrollBarVisibility();
    SetValue(value);
}

void PagedScrollArea::UpdateScrollBarVisibility()
{
    if (!scrollBar)
        return;
    // Content exactly one page long needs no scrolling, so equal lengths hide the bar.
    const bool shown = visibleAreaLength < contentLength;
    if (scrollBar->GetGameObject().ActiveSelf() != shown)
        scrollBar->GetGameObject().SetActive(shown);
}

void PagedScrollArea::SendScrollMessage()
{
    Engine::GameObject* target = SendMessageTarget();
    if (target == nullptr || SendMessageOnScrollMethodName.empty())
        return;
    if (!target->SendMessage(SendMessageOnScrollMethodName, this))
        Engine::Log::Error("PagedScrollArea: no receiver for " + SendMessageOnScrollMethodName + " on " +
                           target->Name());
}

void PagedScrollArea::StartListening()
{
    // One subscription at most, however the press and swipe flags were cleared before.
    if (inputUpdateSource_)
        return;
    Toolkit::InputManager* input = Toolkit::InputManager::Instance();
    if (input == nullptr)
        return;
    // The manager is remembered so that StopListening removes the handler from the same one it was
    // added to.
    inputUpdateSource_ = Engine::MakeRef(input);
    inputUpdateId_ = input->OnInputUpdate.Add([this] { OnInputUpdate(); });
}

void PagedScrollArea::StopListening()
{
    if (inputUpdateSource_)
        inputUpdateSource_->OnInputUpdate.Remove(inputUpdateId_);
    inputUpdateSource_.Reset();
    inputUpdateId_ = 0;
}

void PagedScrollArea::CancelPressesUnderBackground()
{
    Toolkit::InputManager* input = Toolkit::InputManager::Instance();
    if (input == nullptr || !backgroundUIItem)
        return;
    // The items inside the area lose their press; the background keeps its own, which carries the
    // drag and its release.
    for (Toolkit::TouchItem* item : backgroundUIItem->GetGameObject().GetComponentsInChildren<Toolkit::TouchItem>(true))
        if (item != backgroundUIItem.Get())
            input->CancelPressesUnder(item);
}

Engine::Routine PagedScrollArea::DeferredClear()
{
    // Puts the cancelling off until the press handler that started this routine has returned.
    co_await Engine::WaitEndOfFrame{};
    CancelPressesUnderBackground();
}

void PagedScrollArea::OnBackgroundDown()
{
    // Content that fits on one page cannot be dragged, so such a press sets no flag and starts no
    // listener.
    if (!allowSwipeScrolling || !(contentLength > visibleAreaLength))
        return;
    if (!isBackgroundButtonDown_ && !isSwipeScrollingInProgress_)
        StartListening();
    const Engine::Vector3 touch = TouchInLocalSpace();
    // The touch and the content offset at the press are the fixed bases from which DragStep
    // measures.
    swipeScrollingPressStartLocalPos_ = touch;
    swipePrevScrollingContentPressLocalPos_ = touch;
    swipeScrollingContentStartLocalPos_ = ContentOffset();
    swipeScrollingContentDestLocalPos_ = swipeScrollingContentStartLocalPos_;
    isBackgroundButtonDown_ = true;
    if (swipeCurrVelocity_ != 0.0f)
        StartRoutine(DeferredClear());
    swipeCurrVelocity_ = 0.0f;
    // This also drops a page turn that was still settling: currentIndex changes only when a settle
    // ends, so the old page is still the current one.
    deltaSwipe = 0.0f;
}

void PagedScrollArea::OnBackgroundUp()
{
    if (!allowSwipeScrolling)
        return;
    // A tap ends here. After a real swipe the listener stays on, because OnInputUpdate still has
    // to settle the page.
    if (isBackgroundButtonDown_ && !isSwipeScrollingInProgress_) {
        StopListening();
        swipeCurrVelocity_ = 0.0f;
        deltaSwipe = 0.0f;
    }
    isBackgroundButtonDown_ = false;
}

void PagedScrollArea::OnBackgroundHoverOver()
{
    isBackgroundButtonOver_ = true;
    Toolkit::InputManager* input = Toolkit::InputManager::Instance();
    // A repeated hover-over must not add a second wheel handler, since only one id is kept for
    // removal.
    if (input == nullptr || wheelSource_)
        return;
    wheelSource_ = Engine::MakeRef(input);
    wheelId_ = input->OnScrollWheelChange.Add([this](float delta) { OnWheel(delta); });
}

void PagedScrollArea::OnBackgroundHoverOut()
{
    isBackgroundButtonOver_ = false;
    if (wheelSource_)
        wheelSource_->OnScrollWheelChange.Remove(wheelId_);
    wheelSource_.Reset();
    wheelId_ = 0;
}

void PagedScrollArea::OnScrollBarMoved(Toolkit::ScrollBar* bar)
{
    SetValue(bar->Value());
    // Matters when SetValue saw no change and left the flags set. With the swipe flag cleared
    // first, OnBackgroundUp treats the press as a tap and stops the listener.
    isSwipeScrollingInProgress_ = false;
    if (isBackgroundButtonDown_)
        OnBackgroundUp();
}

void PagedScrollArea::OnWheel(float delta)
{
    if (!isBackgroundButtonOver_ || !allowScrollWheel || delta == 0.0f)
        return;
    const int direction = delta > 0.0f ? -1 : 1; // wheel up scrolls back
    // Without a bar, a forward notch at 0.95 asks for 1.05, which SetValue clamps to 1.
    if (scrollBar)
        scrollBar->ScrollUpOrDown(direction);
    else
        SetValue(Value() + static_cast<float>(direction) * WITHOUT_SCROLLBAR_FIXED_SCROLL_WHEEL_PERCENT);
}

void PagedScrollArea::OnFrameReshaped(Engine::Vector3 deltaMin, Engine::Vector3 deltaMax)
{
    // Edges that move by -0.5 and 0.5 make the page 1 unit longer.
    const Engine::Vector3 growth = deltaMax - deltaMin;
    ChangeLengths(contentLength, visibleAreaLength + (scrollAxes == Axes::YAxis ? growth.y : growth.x));
}

void PagedScrollArea::OnContentChanged(Toolkit::LayoutContainer* container)
{
    const Engine::Vector2 inner = container->InnerSize();
    ChangeLengths(scrollAxes == Axes::YAxis ? inner.y : inner.x, visibleAreaLength);
}

void PagedScrollArea::DragStep()
{
    const Engine::Vector3 touch = TouchInLocalSpace();
    Engine::Vector3 displacement = touch - swipeScrollingPressStartLocalPos_;
    // A finger moving left pulls the content forward, so x is flipped; on y, moving up is already
    // forward.
    displacement.x = -displacement.x;
    const float step = scrollAxes == Axes::XAxis ? -(touch.x - swipePrevScrollingContentPressLocalPos_.x)
                                                 : touch.y - swipePrevScrollingContentPressLocalPos_.y;
    swipeCurrVelocity_ = step;
    deltaSwipe += step;
    if (!isSwipeScrollingInProgress_) {
        // A displacement of 0.08 is ignored. Once the swipe flag is set the threshold is not
        // tested again, so the finger can return to its start and still drag.
        if (std::abs(AxisOf(displacement)) <= SWIPE_SCROLLING_FIRST_SCROLL_THRESHOLD)
            return; // still a tap
        isSwipeScrollingInProgress_ = true;
        CancelPressesUnderBackground();
    }
    Engine::Vector3 destination = ContentOffset();
    // Measured from the press instead of summed per update, so the damping that OnInputUpdate
    // applies to the destination does not build up.
    AlongAxis(destination) = AxisOf(swipeScrollingContentStartLocalPos_) + AxisOf(displacement);
    swipeScrollingContentDestLocalPos_ = destination;
    swipePrevScrollingContentPressLocalPos_ = touch;
}

void PagedScrollArea::OnInputUpdate()
{
    if (isBackgroundButtonDown_ && !backgroundUIItem)
        isBackgroundButtonDown_ = false; // the pressed item is gone: its release never comes
    if (isBackgroundButtonDown_)
        DragStep();
    if (!isSwipeScrollingInProgress_)
        return;
    float a = AxisOf(swipeScrollingContentDestLocalPos_);
    const float range = Range();
    float value = 0.0f;
    if (isBackgroundButtonDown_) {
        // Past either end the content follows the finger at a damped rate.
        if (a < 0.0f) {
            // With a page length of 1, a pull to -0.4 is shown at -0.2. The min stops a very short
            // page from throwing the content past the end to the other side.
            a = std::min(0.0f, a - 0.5f * a / visibleAreaLength);
        } else if (a > range) {
            // The same at the far end: with range 2 and page length 1, 2.4 becomes 2.2.
            a = std::max(range, a - 0.5f * (a - range) / visibleAreaLength);
        }
        AlongAxis(swipeScrollingContentDestLocalPos_) = a;
        value = range > 0.0f ? a / range : 0.0f;
    } else {
        // With pages of 5, range 10 and currentIndex 1, a deltaSwipe of 1.4 gives step 1 and
        // target 10, while -0.6 gives step 0 and target 5.
        const int step = std::abs(deltaSwipe) > PageTurnTravel ? (deltaSwipe > 0.0f ? 1 : -1) : 0;
        // The page the index will name, kept inside the content: a drag that overshoots an end
        // still lands on the neighbouring page, so the content always shows the current page.
        const float target =
            std::clamp(visibleAreaLength * static_cast<float>(currentIndex + step), 0.0f, std::max(0.0f, range));
        const float dt = inputUpdateSource_ ? inputUpdateSource_->DeltaTime() : 0.0f;
        const float smoothed = SmoothDamp(a, target, snapBackVelocity_, SnapSmoothTime, dt);
        // For a page length of 5 the limit is 1 unit per second. Below it the content jumps the
        // remaining distance, so a swipe released from rest very near its page can finish in a
        // single update.
        if (std::abs(snapBackVelocity_) < SnapEndPagesPerSecond * visibleAreaLength) {
            AlongAxis(swipeScrollingContentDestLocalPos_) = target;
            snapBackVelocity_ = 0.0f;
            swipeCurrVelocity_ = 0.0f;
            deltaSwipe = 0.0f;
            // The page is committed only now; on the last of three pages, step 1 leaves the index
            // at 2.
            currentIndex = std::clamp(currentIndex + step, 0, std::max(0, totalIndex - 1));
            isSwipeScrollingInProgress_ = false;
            StopListening();
        } else {
            AlongAxis(swipeScrollingContentDestLocalPos_) = smoothed;
            swipeCurrVelocity_ = 0.0f;
        }
        value = range > 0.0f ? AxisOf(swipeScrollingContentDestLocalPos_) / range : 0.0f;
    }
    if (value != percent_) {
        percent_ = value;
        SetContentOffset(swipeScrollingContentDestLocalPos_);
        OnScroll.Invoke(this);
        SendScrollMessage();
    }
    // Reads the offset back from the content, so the bar shows where the content really is.
    if (scrollBar)
        scrollBar->SetValueNoCallback(range > 0.0f ? AxisOf(ContentOffset()) / range : 0.0f);
    // By now the content is in place and OnScroll has been raised. Without a handler prevIndex
    // keeps the old page, so a later settle can still report the change. An index the handler
    // itself sets counts as reported.
    if (!isSwipeScrollingInProgress_ && currentIndex != prevIndex && OnIndexChange.HasHandlers()) {
        OnIndexChange.Invoke(this, currentIndex);
        prevIndex = currentIndex;
    }
}

void PagedScrollArea::OnEnable()
{
    // Tells the two layout setters to move their handlers when an item is replaced. scrollBar and
    // backgroundUIItem are plain fields without such a setter, so swap them only while disabled.
    subscribed_ = true;
    if (scrollBar)
        barScrollId_ = scrollBar->OnScroll.Add([this](Toolkit::ScrollBar* bar) { OnScrollBarMoved(bar); });
    if (backgroundUIItem) {
        downId_ = backgroundUIItem->OnDown.Add([this](Toolkit::TouchItem*) { OnBackgroundDown(); });
        upId_ = backgroundUIItem->OnUp.Add([this](Toolkit::TouchItem*) { OnBackgroundUp(); });
        hoverOverId_ = backgroundUIItem->OnHoverOver.Add([this](Toolkit::TouchItem*) { OnBackgroundHoverOver(); });
        hoverOutId_ = backgroundUIItem->OnHoverOut.Add([this](Toolkit::TouchItem*) { OnBackgroundHoverOut(); });
    }
    if (backgroundLayoutItem_)
        reshapeId_ = backgroundLayoutItem_->OnReshape.Add(
            [this](Engine::Vector3 dMin, Engine::Vector3 dMax) { OnFrameReshaped(dMin, dMax); });
    if (contentLayoutContainer_)
        contentChangeId_ =
            contentLayoutContainer_->OnChangeContent.Add([this](Toolkit::LayoutContainer* c) { OnContentChanged(c); });
}

// Covers lengths that come from the designer fields and have not passed through ChangeLengths.
void PagedScrollArea::Start() { UpdateScrollBarVisibility(); }

void PagedScrollArea::OnDisable()
{
    subscribed_ = false;
    if (scrollBar)
        scrollBar->OnScroll.Remove(barScrollId_);
    if (backgroundUIItem) {
        backgroundUIItem->OnDown.Remove(downId_);
        backgroundUIItem->OnUp.Remove(upId_);
        backgroundUIItem->OnHoverOver.Remove(hoverOverId_);
        backgroundUIItem->OnHoverOut.Remove(hoverOutId_);
    }
    if (backgroundLayoutItem_)
        backgroundLayoutItem_->OnReshape.Remove(reshapeId_);
    if (contentLayoutContainer_)
        contentLayoutContainer_->OnChangeContent.Remove(contentChangeId_);
    // The hover-out handler was removed above, so the wheel subscription has to be ended by hand.
    if (isBackgroundButtonOver_)
        OnBackgroundHoverOut();
    // An unfinished settle stays where it is. The listening ends in every case: a scroll-bar move
    // during a settle may have left it on without a press or swipe.
    StopListening();
    // A release during the disabled time is not heard, so a flag left set would make the area look
    // pressed when it is enabled again.
    isBackgroundButtonDown_ = false;
    isSwipeScrollingInProgress_ = false;
    swipeCurrVelocity_ = 0.0f;
}

} // namespace Brenso::Game::Utils
