// The paged scroll area under scripted pointer input: page turns by finger travel, bounds, taps,
// page-change reports, lengths and enable/disable.
#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "game/framework/PagedScrollArea.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"
#include "platform/toolkit/InputManager.h"
#include "platform/toolkit/ToolkitCamera.h"
#include "tests/platform/render/RenderFixture.h"

namespace Brenso::Game::Utils {
namespace {

using Engine::GameObject;
using Engine::Vector2;

// At this step 30 frames make half a second, which is how the waits further down are sized.
constexpr float Frame = 1.0f / 60.0f;
// With three pages the content is 12 units long and can travel 12 - 4 = 8 units, the divisor
// behind the expected scroll values.
constexpr float Page = 4.0f; // local units; the camera shows 100 pixels a unit
constexpr int Pages = 3;

// Pointer 0 drags the background; pointer 1 may hold an item inside the area.
class PagedScrollAreaTest : public Render::Testing::RenderFixture {
protected:
    void SetUp() override
    {
        RenderFixture::SetUp();
        // Restart runs SetUp again inside one test, so the records are cleared here and not left
        // to the member initialisers, which run once per fixture object.
        reported.clear();
        buttonClicks = 0;
        GameObject* camera = GameObject::Create("UICamera");
        camera->GetTransform().SetPosition({0, 0, -10});
        camera->AddComponent<Toolkit::ToolkitCamera>();
        input = GameObject::Create("UIManager")->AddComponent<Toolkit::InputManager>();

        areaObject = GameObject::Create("area");
        content = GameObject::Create("content", &areaObject->GetTransform());
        background = GameObject::Create("background", &areaObject->GetTransform())->AddComponent<Toolkit::TouchItem>();
        background->hitSize = {Page, 3};
        // The button hangs under the background and not under the content, so its screen point
        // stays put while the content scrolls, and destroying the background takes the button with
        // it.
        button = GameObject::Create("button", &background->GetTransform())->AddComponent<Toolkit::TouchItem>();
        // The camera stands at z -10, so local z -1 puts the button nearer to it than the
        // background.
        button->GetTransform().SetLocalPosition({1.5f, 0, -1});
        button->hitSize = {0.5f, 0.5f};
        button->OnClick.Add([this](Toolkit::TouchItem*) { ++buttonClicks; });

        // The component is added to an inactive object so that its references and axis are set
        // before it is first enabled. Activating first would enable it with no container or
        // background.
        areaObject->SetActive(false);
        area = areaObject->AddComponent<PagedScrollArea>();
        area->scrollAxes = PagedScrollArea::Axes::XAxis;
        area->contentContainer = Engine::MakeRef(content);
        area->backgroundUIItem = Engine::MakeRef(background);
        area->visibleAreaLength = Page;
        areaObject->SetActive(true);
        area->SetTotalIndex(Pages);
        Engine::Application::RunFrames(1, Frame);
    }

    // A fresh scene for the next case of a table.
    void Restart()
    {
        // The test framework has already run SetUp once, so the old scene is taken down before a
        // new one is built, and the last scene is left to the framework's own TearDown. Pointers
        // copied earlier and handlers added by Subscribe belong to the old scene, so a case has to
        // subscribe again.
        TearDown();
        SetUp();
    }

    // This is not part of SetUp because having a subscriber changes what the area records: without
    // one, a page change stays unreported and prevIndex is left behind.
    void Subscribe()
    {
        area->OnIndexChange.Add([this](PagedScrollArea* from, int page) {
            EXPECT_EQ(from, area);
            reported.push_back(page);
        });
    }

    // The grids place the content on a page themselves and then mark it current.
    void OpenOnPage(int page)
    {
        // Later pages lie further right, so the content moves left to show them: page 2 puts it at
        // x -8.
        content->GetTransform().SetLocalPosition({-page * Page, 0, 0});
        area->SetCurrentIndex(page);
    }

    // Screen point of the local x (forward travel moves the finger left).
    static Vector2 AtTravel(float travel, float startX = -1.0f)
    {
        // Travel is counted from the press point and not from the frame before. The default start
        // of -1 is pixel 540, on the background and clear of the button around x 1.5; a travel of
        // 1.5 gives pixel 390, and -1.5 gives 690.
        return {640.0f + 100.0f * (startX - travel), 360.0f};
    }

    // Presses, moves through the given forward travels one frame each, releases at the last one.
    void Drag(const std::vector<float>& travels)
    {
        // The press gets a frame of its own, so that the first move is measured against a press
        // the area has already handled.
        input->PointerDown(0, AtTravel(0));
        Engine::Application::RunFrames(1, Frame);
        for (float travel : travels) {
            input->PointerMove(0, AtTravel(travel));
            Engine::Application::RunFrames(1, Frame);
        }
        // The release repeats the last point and so adds no travel. No frame is run after it,
        // which lets a caller look at the settle while it is under way; the others go on with
        // Settle.
        input->PointerUp(0, AtTravel(travels.empty() ? 0.0f : travels.back()));
    }

    // Runs frames until the settle has ended (a few seconds at most).
    void Settle()
    {
        // 300 frames are five seconds. A frame runs before each check, because the state right
        // after a scripted release could still be the one from before it.
        for (int i = 0; i < 300; ++i) {
            Engine::Application::RunFrames(1, Frame);
            if (!area->IsSwipeScrollingInProgress())
                return;
        }
        // FAIL returns from this helper only; the calling test carries on with its own checks.
        FAIL() << "the settle never ended";
    }

    float ContentX() const { return content->GetTransform().LocalPosition().x; }

    // SetUp assigns these on each run. They are plain pointers, so after a test destroys the area
    // or the background, the matching ones must not be used.
    Toolkit::InputManager* input = nullptr;
    GameObject* areaObject = nullptr;
    GameObject* content = nullptr;
    Toolkit::TouchItem* background = nullptr;
    Toolkit::TouchItem* button = nullptr;
    PagedScrollArea* area = nullptr;
    std::vector<int> reported;
    int buttonClicks = 0;
};

// The way the paged grids use the area: subscribed while enabled, and on every page change the
// pool of three pages is laid out again around the new page.
class PoolGrid : public Engine::Component {
public:
    // This must be set before the component is enabled, since OnEnable uses it without a check.
    Engine::Ref<PagedScrollArea> area;
    std::vector<int> drawnPages; // first page of the pool after each redraw

    void OnEnable() override
    {
        // The returned number is the only way to take this handler off again, so it is kept until
        // OnDisable.
        handler_ = area->OnIndexChange.Add([this](PagedScrollArea*, int page) { Draw(page); });
    }
    void OnDisable() override
    {
        // The area may have been destroyed before the grid, and then there is nothing to
        // unsubscribe from.
        if (area)
            area->OnIndexChange.Remove(handler_);
    }

    void Draw(int page)
    {
        // The pool starts one page before the current one and is held inside the list. With five
        // pages, page 1 gives 0, page 2 gives 1, page 3 gives 2, and page 4 gives min(3, 2) = 2.
        // With fewer than three pages the inner minimum can be negative, and the outer maximum
        // brings it back to 0.
        const int first = std::max(0, std::min(page - 1, area->TotalIndex() - 3));
        drawnPages.push_back(first);
        for (int slot = 0; slot < 3; ++slot)
            pool[slot] = (first + slot) * area->VisibleAreaLength();
    }
    float pool[3] = {0, Page, 2 * Page}; // local x of each pooled page

private:
    int handler_ = 0;
};

// One row of the swipe table: the page the area opens on, the finger's path as Drag takes it, then
// the page it must rest on and the page numbers subscribers must have received.
struct SwipeCase {
    const char* name;
    int startPage;
    std::vector<float> travels; // forward travel after each frame, local units
    int page;
    std::vector<int> reported;
};

TEST_F(PagedScrollAreaTest, ASwipeSettlesOnAWholePageDecidedByTheFingersTravel)
{
    // The first two rows put the turning point between 0.9 and 1.1 units on a page of 4. In the
    // resting row, five frames at 0.08 add up to 0.4, which together with the last move passes
    // that point, while going straight to 0.7 does not. Travel of three whole pages still turns
    // one, so the distance decides whether to turn and not how far.
    const std::vector<SwipeCase> cases = {
        {"short drag springs back", 0, {0.9f}, 0, {}},
        {"drag past the travel turns one page", 0, {1.1f}, 1, {1}},
        {"three pages of travel still turn one", 0, {4, 8, 12}, 1, {1}},
        {"backward drag turns back", 1, {-1.5f}, 0, {0}},
        {"backward on the first page stays", 0, {-1.5f}, 0, {}},
        {"forward on the last page stays", 2, {1.5f}, 2, {}},
        {"a resting finger adds its small travel each frame", 0, {0.08f, 0.08f, 0.08f, 0.08f, 0.08f, 0.7f}, 1, {1}},
        {"the same drag without resting springs back", 0, {0.7f}, 0, {}},
    };
    for (const SwipeCase& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        Subscribe();
        // The subscriber is added before the page is opened, so the rows that start on page 2 and
        // expect no report also show that marking a page current calls nobody.
        OpenOnPage(c.startPage);
        Drag(c.travels);
        Settle();
        EXPECT_EQ(area->currentIndex, c.page);
        EXPECT_FLOAT_EQ(ContentX(), -c.page * Page) << "the content rests exactly on the page";
        EXPECT_EQ(reported, c.reported);
    }
}

TEST_F(PagedScrollAreaTest, WhileDraggingTheContentFollowsTheFingerAndIsDampedPastTheEnds)
{
    input->PointerDown(0, AtTravel(0));
    Engine::Application::RunFrames(1, Frame);
    // This is five pixels of travel, which still counts as a tap.
    input->PointerMove(0, AtTravel(0.05f));
    Engine::Application::RunFrames(1, Frame);
    EXPECT_FLOAT_EQ(ContentX(), 0.0f) << "within the threshold it is still a tap";
    EXPECT_FALSE(area->IsSwipeScrollingInProgress());
    // Once the threshold is passed the content takes the whole travel since the press, so it
    // stands at -1.5 and not at -1.5 less the threshold. The value is then 1.5 / 8 = 0.1875.
    input->PointerMove(0, AtTravel(1.5f));
    Engine::Application::RunFrames(1, Frame);
    EXPECT_NEAR(ContentX(), -1.5f, 1e-4f);
    EXPECT_NEAR(area->Value(), 1.5f / (Pages * Page - Page), 1e-4f);
    // The finger goes back past its own start, which would put the content at +2. The damping
    // takes off 0.5 * 2 / 4 = 0.25, leaving 1.75.
    input->PointerMove(0, AtTravel(-2.0f));
    Engine::Application::RunFrames(1, Frame);
    // 2 units before the start, damped by half a unit per page length.
    EXPECT_NEAR(ContentX(), 2.0f - 0.5f * 2.0f / Page, 1e-4f);
    EXPECT_EQ(area->Value(), 0.0f) << "the value reads clamped";
}

TEST_F(PagedScrollAreaTest, ATapReachesTheItemAndADragCancelsItsPress)
{
    struct Case {
        const char* name;
        float travel;
        int clicks;
        int page;
    };
    for (const Case c : {Case{"tap", 0.05f, 1, 0}, Case{"drag", 1.5f, 0, 1}}) {
        SCOPED_TRACE(c.name);
        Restart();
        const Vector2 onButton{640.0f + 150.0f, 360.0f};
        // The second finger holds the button before the first begins to drag, so the drag has a
        // press to cancel. The button finger is lifted at the very point where it went down, so a
        // missing click can come only from the cancelled press and not from the finger having
        // moved off.
        input->PointerDown(1, onButton);
        Drag({c.travel});
        input->PointerUp(1, onButton);
        Settle();
        EXPECT_EQ(buttonClicks, c.clicks);
        EXPECT_EQ(area->currentIndex, c.page);
        EXPECT_FLOAT_EQ(ContentX(), -c.page * Page);
    }
}

TEST_F(PagedScrollAreaTest, ChangesAreReportedOnceAndOnlyToSubscribers)
{
    // Nobody is subscribed yet: the page turns, but prevIndex, which holds the last reported page,
    // stays at 0.
    Drag({1.5f});
    Settle();
    EXPECT_EQ(area->currentIndex, 1);
    EXPECT_EQ(area->prevIndex, 0) << "without a subscriber nothing is marked reported";

    Subscribe();
    // A settle compares the current page with the last reported one and not with the page the drag
    // began on. That is why a drag that turns nothing still reports page 1 here, and why the next
    // one, with both equal, stays silent.
    Drag({0.5f}); // springs back to page 1, which was never reported
    Settle();
    EXPECT_EQ(reported, std::vector<int>{1});
    Drag({0.5f});
    Settle();
    EXPECT_EQ(reported, std::vector<int>{1}) << "the same page is not reported twice";

    content->GetTransform().SetLocalPosition({-2 * Page, 0, 0});
    // SetCurrentIndex also brings the reported page up to 2, so the settle that follows finds no
    // difference and calls nobody.
    area->SetCurrentIndex(2);
    Engine::Application::RunFrames(2, Frame);
    Drag({0.5f});
    Settle();
    EXPECT_EQ(area->currentIndex, 2);
    EXPECT_EQ(reported, std::vector<int>{1}) << "a page set by code is already reported";
}

TEST_F(PagedScrollAreaTest, AGridHearsOfPageChangesOnlyWhileEnabledAndItsPoolFollowsTheContent)
{
    // With only three pages the pool's first page would be 0 for every page; five make it move.
    area->SetTotalIndex(5);
    GameObject* gridObject = GameObject::Create("grid");
    // The grid stays inactive until its area is assigned, as its OnEnable subscribes at once.
    gridObject->SetActive(false);
    auto* grid = gridObject->AddComponent<PoolGrid>();
    grid->area = Engine::MakeRef(area);
    gridObject->SetActive(true);

    // The turns reach pages 1, 2 and 3, for which Draw picks first pages 0, 1 and 2.
    for (int i = 0; i < 3; ++i) {
        Drag({1.5f});
        Settle();
    }
    EXPECT_EQ(grid->drawnPages, (std::vector<int>{0, 1, 2}));
    // The content rests at -12 and the pool holds 8, 12 and 16. Exact comparison works because
    // these multiples of 4 have exact float values.
    const float shown = -ContentX();
    EXPECT_TRUE(std::find(std::begin(grid->pool), std::end(grid->pool), shown) != std::end(grid->pool))
        << "the page on screen is one of the pooled pages";

    grid->SetEnabled(false);
    // This swipe reaches page 4 while nobody listens, so page 3 stays the last one reported. The
    // next settle after enabling therefore reports page 4, and Draw again picks first page 2, with
    // page 4 in the last slot at 16.
    Drag({1.5f});
    Settle();
    EXPECT_EQ(area->currentIndex, 4);
    EXPECT_EQ(grid->drawnPages.size(), 3u) << "a disabled grid is not told";
    grid->SetEnabled(true);
    Drag({0.5f}); // springs back on page 4, which the grid has not drawn yet
    Settle();
    EXPECT_EQ(grid->drawnPages, (std::vector<int>{0, 1, 2, 2}));
    EXPECT_EQ(grid->pool[2], -ContentX());
}

TEST_F(PagedScrollAreaTest, APressDuringASettleCatchesTheContentWhereItIs)
{
    Subscribe();
    Drag({1.5f});
    // Three frames are enough to get the settle moving but not to end it, so the content is caught
    // somewhere between -1.5 and -4.
    Engine::Application::RunFrames(3, Frame);
    ASSERT_TRUE(area->IsSwipeScrollingInProgress());
    const float caught = ContentX();
    EXPECT_LT(caught, -1.5f);
    EXPECT_GT(caught, -Page);
    input->PointerDown(0, AtTravel(0));
    Engine::Application::RunFrames(1, Frame);
    // The same 0.05 that counts as a tap on resting content moves it here, measured from where it
    // was caught.
    input->PointerMove(0, AtTravel(0.05f));
    Engine::Application::RunFrames(1, Frame);
    EXPECT_NEAR(ContentX(), caught - 0.05f, 1e-4f) << "the content follows at once, without the tap threshold";
    input->PointerUp(0, AtTravel(0.05f));
    Settle();
    // The first swipe's turn would have counted only at the end of its settle, which the press cut
    // off, so the current page is still 0 and 0.05 is too short to turn it.
    EXPECT_EQ(area->currentIndex, 0) << "the second release springs back to the current page";
    EXPECT_FLOAT_EQ(ContentX(), 0.0f);
    EXPECT_TRUE(reported.empty());
}

TEST_F(PagedScrollAreaTest, DisablingDropsTheSettleAndTheInputUntilEnabledAgain)
{
    Subscribe();
    Drag({1.5f});
    Engine::Application::RunFrames(3, Frame);
    // Disabling in the middle of a settle neither finishes nor rewinds it: the content keeps its
    // place and the page is not turned.
    area->SetEnabled(false);
    const float stopped = ContentX();
    EXPECT_LT(stopped, -1.5f);
    EXPECT_GT(stopped, -Page);
    Engine::Application::RunFrames(30, Frame);
    EXPECT_EQ(ContentX(), stopped) << "the content stays between the pages";
    EXPECT_EQ(area->currentIndex, 0);
    EXPECT_FALSE(area->IsSwipeScrollingInProgress());

    Drag({1.5f});
    Engine::Application::RunFrames(30, Frame);
    EXPECT_EQ(ContentX(), stopped) << "a disabled area ignores presses";

    area->SetEnabled(true);
    // A backward swipe on page 0 has no page to turn to, so the settle it starts carries the
    // stranded content back to 0.
    Drag({-1.5f});
    Settle();
    EXPECT_EQ(area->currentIndex, 0);
    EXPECT_FLOAT_EQ(ContentX(), 0.0f);
    EXPECT_TRUE(reported.empty());

    // A destroyed area leaves no handler behind on the input manager.
    Drag({1.5f});
    // Two frames leave a settle running when the area goes. The frames after its destruction would
    // run into any handler that still pointed at it.
    Engine::Application::RunFrames(2, Frame);
    Engine::DestroyImmediate(areaObject);
    Engine::Application::RunFrames(5, Frame);
}

TEST_F(PagedScrollAreaTest, ABackgroundDestroyedMidDragEndsThePressAndTheContentSettles)
{
    input->PointerDown(0, AtTravel(0));
    Engine::Application::RunFrames(1, Frame);
    input->PointerMove(0, AtTravel(1.5f));
    Engine::Application::RunFrames(1, Frame);
    // No release is scripted. Losing the touched item ends the press, and the 1.5 units already
    // travelled decide the page as they would on a normal release.
    Engine::DestroyImmediate(&background->GetGameObject());
    Settle();
    EXPECT_FALSE(area->IsPressed());
    EXPECT_EQ(area->currentIndex, 1);
    EXPECT_FLOAT_EQ(ContentX(), -Page);
}

TEST_F(PagedScrollAreaTest, LengthsFollowThePageCountTheFrameAndTheContent)
{
    auto* bar = GameObject::Create("bar")->AddComponent<Toolkit::ScrollBar>();
    auto* frame = GameObject::Create("frame")->AddComponent<Toolkit::Layout>();
    auto* list = GameObject::Create("list")->AddComponent<Toolkit::LayoutContainer>();
    // The scroll bar is a plain field, so it is assigned while the area is disabled and picked up
    // on enabling. The frame and the content container have setters that work on an enabled area.
    area->SetEnabled(false);
    area->scrollBar = Engine::MakeRef(bar);
    area->SetEnabled(true);
    area->SetBackgroundLayoutItem(frame);
    area->SetContentLayoutContainer(list);

    area->SetTotalIndex(5);
    EXPECT_FLOAT_EQ(area->ContentLength(), 5 * Page);
    EXPECT_TRUE(bar->GetGameObject().ActiveSelf());
    // Five pages leave 20 - 4 = 16 units to scroll, so 0.5 stands for 8 units. Cutting the list to
    // three pages keeps that offset while the range shrinks to 8, which makes the value 1.
    area->SetValue(0.5f);
    EXPECT_FLOAT_EQ(ContentX(), -2 * Page);
    EXPECT_FLOAT_EQ(bar->Value(), 0.5f);
    area->SetTotalIndex(3);
    EXPECT_FLOAT_EQ(area->Value(), 1.0f) << "the same offset is now the end";

    // The area adds the change in the frame's size to its visible length, 4 + 4 = 8, and leaves
    // the content length at 12.
    frame->Reshape({0, 0, 0}, {Page, 0, 0}); // the window doubles
    EXPECT_FLOAT_EQ(area->VisibleAreaLength(), 2 * Page);
    EXPECT_FLOAT_EQ(area->ContentLength(), 3 * Page);

    auto* child = GameObject::Create("item", &list->GetTransform())->AddComponent<Toolkit::Layout>();
    child->bMax = {6 * Page, 1, 0};
    // With a container attached, the content length comes from the extent of its children, here
    // 24, and no longer from the page count.
    list->AddLayout(child);
    EXPECT_FLOAT_EQ(area->ContentLength(), 6 * Page);
    EXPECT_FLOAT_EQ(area->VisibleAreaLength(), 2 * Page);

    area->SetContentLayoutContainer(nullptr); // the subscription leaves with it
    child->bMax = {8 * Page, 1, 0};
    list->Refresh();
    EXPECT_FLOAT_EQ(area->ContentLength(), 6 * Page);

    area->SetVisibleAreaLength(Page);
    // A single page makes content and window equally long, so the range is 0. The value must then
    // read 0 and not be the result of a division by that range.
    area->SetTotalIndex(1);
    EXPECT_FLOAT_EQ(area->ContentLength(), area->VisibleAreaLength());
    EXPECT_EQ(area->Value(), 0.0f);
    EXPECT_FALSE(bar->GetGameObject().ActiveSelf());
    Drag({1.5f});
    Engine::Application::RunFrames(5, Frame);
    EXPECT_FLOAT_EQ(ContentX(), 0.0f) << "a single page cannot be swiped";
}

TEST_F(PagedScrollAreaTest, TheWheelStepsWhileHoveredAndEveryScrollIsSentToTheTarget)
{
    GameObject* target = GameObject::Create("target");
    auto* receiver = target->AddComponent<Engine::Component>();
    std::vector<float> sent;
    receiver->RegisterMessage("OnPagerScroll", [&](const std::any& argument) {
        // The argument is the sending area itself. any_cast needs exactly this pointer type and
        // throws on any other.
        sent.push_back(std::any_cast<PagedScrollArea*>(argument)->Value());
    });
    area->SetSendMessageTarget(target);
    area->SendMessageOnScrollMethodName = "OnPagerScroll";

    input->Wheel(-1); // not hovered yet
    Engine::Application::RunFrames(1, Frame);
    EXPECT_EQ(area->Value(), 0.0f);
    input->MouseMove({640, 360});
    // The hover needs a frame to be noticed before the wheel turns.
    Engine::Application::RunFrames(1, Frame);
    input->Wheel(-1);
    Engine::Application::RunFrames(1, Frame);
    EXPECT_FLOAT_EQ(area->Value(), PagedScrollArea::WITHOUT_SCROLLBAR_FIXED_SCROLL_WHEEL_PERCENT);
    input->Wheel(1);
    Engine::Application::RunFrames(1, Frame);
    EXPECT_EQ(area->Value(), 0.0f);
    input->MouseMove({10, 10}); // hover out: the wheel no longer scrolls
    Engine::Application::RunFrames(1, Frame);
    input->Wheel(-1);
    Engine::Application::RunFrames(1, Frame);
    EXPECT_EQ(area->Value(), 0.0f);
    // There are just two entries: the wheel turns made outside the area neither scroll nor send.
    EXPECT_EQ(sent, (std::vector<float>{0.1f, 0.0f}));

    area->SendMessageOnScrollMethodName = "Missing";
    area->SetValue(0.5f);
    EXPECT_TRUE(Logged("no receiver for Missing"));
}

TEST_F(PagedScrollAreaTest, AScrollBarMoveTakesOverFromTheFinger)
{
    auto* bar = GameObject::Create("bar")->AddComponent<Toolkit::ScrollBar>();
    area->SetEnabled(false);
    area->scrollBar = Engine::MakeRef(bar);
    area->SetEnabled(true);
    Subscribe();

    input->PointerDown(0, AtTravel(0));
    Engine::Application::RunFrames(1, Frame);
    input->PointerMove(0, AtTravel(1.5f));
    Engine::Application::RunFrames(1, Frame);
    EXPECT_NEAR(bar->Value(), 1.5f / (2 * Page), 1e-4f) << "the bar follows the drag";
    // Moving the bar drops both the press and the swipe and puts the content at the far end, x -8,
    // at once.
    bar->SetValue(1.0f);
    EXPECT_FALSE(area->IsPressed());
    EXPECT_FALSE(area->IsSwipeScrollingInProgress());
    EXPECT_FLOAT_EQ(ContentX(), -2 * Page);
    input->PointerMove(0, AtTravel(0.0f));
    input->PointerUp(0, AtTravel(0.0f));
    Engine::Application::RunFrames(30, Frame);
    EXPECT_FLOAT_EQ(ContentX(), -2 * Page) << "the finger no longer moves the content";
    EXPECT_TRUE(reported.empty()) << "a bar move is no page settle";

    input->MouseMove({640, 360});
    Engine::Application::RunFrames(1, Frame);
    // With a bar attached, the wheel step is the bar's own distance and not the area's fixed
    // share.
    input->Wheel(1); // back by one step of the bar
    Engine::Application::RunFrames(1, Frame);
    EXPECT_FLOAT_EQ(area->Value(), 1.0f - bar->buttonUpDownScrollDistance);
}

TEST_F(PagedScrollAreaTest, DesignerFieldsAreReadFromATemplate)
{
    const auto pager = Engine::Template::FromBytes(R"({
        "name": "Pager",
        "components": [ { "type": "PagedScrollArea", "fields": {
            "contentLength": 8.0, "visibleAreaLength": 4.0, "contentContainer": "Content",
            "scrollBar": "Bar", "backgroundUIItem": "Background", "scrollAxes": 0,
            "allowSwipeScrolling": false, "allowScrollWheel": false, "backgroundLayoutItem": "Background",
            "contentLayoutContainer": "Content", "SendMessageOnScrollMethodName": "OnPagerScroll",
            "indicatorHolder": "Dots" } } ],
        "children": [
            { "name": "Content", "components": [ { "type": "LayoutContainer" } ] },
            { "name": "Background", "components": [ { "type": "TouchItem" }, { "type": "Layout" } ] },
            { "name": "Bar", "components": [ { "type": "ScrollBar" } ] },
            { "name": "Dots" }
        ] })",
                                                   "Prefab/Pager");
    // The template and the loaded objects are used through pointers below, so the test stops here
    // if one is missing.
    ASSERT_TRUE(pager);
    GameObject* root = Engine::Instantiate(*pager);
    ASSERT_NE(root, nullptr);
    auto* loaded = root->GetComponent<PagedScrollArea>();
    ASSERT_NE(loaded, nullptr);
    const Engine::Transform& t = root->GetTransform();
    EXPECT_FLOAT_EQ(loaded->ContentLength(), 8.0f);
    EXPECT_FLOAT_EQ(loaded->VisibleAreaLength(), 4.0f);
    // The file gives references as child names. Each resolves to what its field holds: the child
    // object itself here, and a component on the child for the scroll bar and the background.
    EXPECT_EQ(loaded->contentContainer.Get(), &t.Find("Content")->GetGameObject());
    EXPECT_EQ(loaded->scrollBar.Get(), t.Find("Bar")->GetGameObject().GetComponent<Toolkit::ScrollBar>());
    EXPECT_EQ(loaded->backgroundUIItem.Get(), t.Find("Background")->GetGameObject().GetComponent<Toolkit::TouchItem>());
    EXPECT_EQ(loaded->scrollAxes, PagedScrollArea::Axes::XAxis);
    // The other tests swipe and scroll without touching these two switches, so false can only have
    // come from the file.
    EXPECT_FALSE(loaded->allowSwipeScrolling);
    EXPECT_FALSE(loaded->allowScrollWheel);
    EXPECT_EQ(loaded->SendMessageOnScrollMethodName, "OnPagerScroll");
    EXPECT_EQ(loaded->indicatorHolder.Get(), &t.Find("Dots")->GetGameObject());
    EXPECT_FALSE(Logged("unknown field"));

    // The frame and the content from the file are followed once the area is enabled.
    auto* frame = t.Find("Background")->GetGameObject().GetComponent<Toolkit::Layout>();
    EXPECT_EQ(loaded->BackgroundLayoutItem(), frame);
    // The frame's growth of 1 is added to the 4 read from the file.
    frame->Reshape({0, 0, 0}, {1, 0, 0});
    EXPECT_FLOAT_EQ(loaded->VisibleAreaLength(), 5.0f);
    EXPECT_EQ(loaded->ContentLayoutContainer(),
              t.Find("Content")->GetGameObject().GetComponent<Toolkit::LayoutContainer>());
}

} // namespace
} // namespace Brenso::Game::Utils
