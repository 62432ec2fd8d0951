// A swipe pager: a scroll area whose content follows the finger while pressed and, once released,
// settles on a whole page (one page per swipe at most, decided by the finger's travel), then
// reports the new page. It also keeps the plain scroll-area duties: a scroll value, an optional
// scroll bar, the mouse wheel and following the layout of its frame and content.
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/FieldSet.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Vector3.h"
#include "platform/toolkit/Event.h"
#include "platform/toolkit/InputManager.h"
#include "platform/toolkit/Layout.h"
#include "platform/toolkit/LayoutContainer.h"
#include "platform/toolkit/ScrollBar.h"
#include "platform/toolkit/TouchItem.h"

namespace Brenso::Game::Utils {

class PagedScrollArea : public Engine::Component {
public:
    enum class Axes { XAxis = 0, YAxis = 1 };

    // Local units of travel before a press becomes a drag.
    static constexpr float SWIPE_SCROLLING_FIRST_SCROLL_THRESHOLD = 0.1f;
    // Scroll-value step of one wheel notch when there is no scroll bar.
    static constexpr float WITHOUT_SCROLLBAR_FIXED_SCROLL_WHEEL_PERCENT = 0.1f;

    // Designer fields.
    float contentLength = 1.0f;
    float visibleAreaLength = 1.0f; // one page
    Engine::Ref<Engine::GameObject> contentContainer;
    Engine::Ref<Toolkit::ScrollBar> scrollBar;
    Engine::Ref<Toolkit::TouchItem> backgroundUIItem;
    Axes scrollAxes = Axes::YAxis;
    bool allowSwipeScrolling = true;
    bool allowScrollWheel = true;
    std::string SendMessageOnScrollMethodName;
    Engine::Ref<Engine::GameObject> indicatorHolder; // the grids put their page dots here

    // Paging state; the grids write and read currentIndex directly.
    int totalIndex = 1;
    int currentIndex = 0;
    int prevIndex = 0;    // last page reported through OnIndexChange
    float deltaSwipe = 0; // finger travel along the axis since the press, forward positive

    static void Describe(Engine::FieldSet<PagedScrollArea>& f);

    // (area, new page): a settle ended on a page other than the last one reported.
    Toolkit::Event<PagedScrollArea*, int> OnIndexChange;
    Toolkit::Event<PagedScrollArea*> OnScroll;

    int TotalIndex() const { return totalIndex; }
    // Stores the count and makes the content that many pages long.
    void SetTotalIndex(int count);
    int CurrentIndex() const { return currentIndex; }
    // Marks the page as current and as reported; moves nothing and raises nothing.
    void SetCurrentIndex(int index);
    float VisibleAreaLength() const { return visibleAreaLength; }
    void SetVisibleAreaLength(float length) { ChangeLengths(contentLength, length); }
    float ContentLength() const { return contentLength; }
    void SetContentLength(float length) { ChangeLengths(length, visibleAreaLength); }
    // The scroll value in [0, 1].
    float Value() const;
    void SetValue(float value);

    Engine::GameObject* SendMessageTarget() const;
    void SetSendMessageTarget(Engine::GameObject* target);
    Toolkit::Layout* BackgroundLayoutItem() const { return backgroundLayoutItem_.Get(); }
    void SetBackgroundLayoutItem(Toolkit::Layout* layout);
    Toolkit::LayoutContainer* ContentLayoutContainer() const { return contentLayoutContainer_.Get(); }
    void SetContentLayoutContainer(Toolkit::LayoutContainer* container);

    bool IsPressed() const { return isBackgroundButtonDown_; }
    bool IsSwipeScrollingInProgress() const { return isSwipeScrollingInProgress_; }

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    float Range() const { return contentLength - visibleAreaLength; }
    float& AlongAxis(Engine::Vector3& v) const { return scrollAxes == Axes::XAxis ? v.x : v.y; }
    float AxisOf(Engine::Vector3 v) const { return scrollAxes == Axes::XAxis ? v.x : v.y; }

    Engine::Vector3 ContentOffset() const;
    void SetContentOffset(Engine::Vector3 offset);
    Engine::Vector3 TouchInLocalSpace() const;
    void ChangeLengths(float newContent, float newVisible);
    void UpdateScrollBarVisibility();
    void SendScrollMessage();
    void StartListening();
    void StopListening();
    void CancelPressesUnderBackground();
    Engine::Routine DeferredClear();

    void OnBackgroundDown();
    void OnBackgroundUp();
    void OnBackgroundHoverOver();
    void OnBackgroundHoverOut();
    void OnScrollBarMoved(Toolkit::ScrollBar* bar);
    void OnWheel(float delta);
    void OnFrameReshaped(Engine::Vector3 deltaMin, Engine::Vector3 deltaMax);
    void OnContentChanged(Toolkit::LayoutContainer* container);
    void DragStep();
    void OnInputUpdate();

    Engine::Ref<Toolkit::Layout> backgroundLayoutItem_;
    Engine::Ref<Toolkit::LayoutContainer> contentLayoutContainer_;

    bool isBackgroundButtonDown_ = false;
    bool isBackgroundButtonOver_ = false;
    bool isSwipeScrollingInProgress_ = false;
    Engine::Vector3 swipeScrollingPressStartLocalPos_;
    Engine::Vector3 swipePrevScrollingContentPressLocalPos_;
    Engine::Vector3 swipeScrollingContentStartLocalPos_;
    Engine::Vector3 swipeScrollingContentDestLocalPos_;
    float swipeCurrVelocity_ = 0;
    float snapBackVelocity_ = 0; // local units per second
    float percent_ = 0;          // not clamped during a settle

    // Subscriptions held while enabled (0: none).
    bool subscribed_ = false;
    int barScrollId_ = 0;
    int downId_ = 0;
    int upId_ = 0;
    int hoverOverId_ = 0;
    int hoverOutId_ = 0;
    int reshapeId_ = 0;
    int contentChangeId_ = 0;
    Engine::Ref<Toolkit::InputManager> inputUpdateSource_;
    int inputUpdateId_ = 0;
    Engine::Ref<Toolkit::InputManager> wheelSource_;
    int wheelId_ = 0;
};

} // namespace Brenso::Game::Utils
