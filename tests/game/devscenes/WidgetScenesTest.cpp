// The widget test scenes' lists: the recycled list never makes more views than its pool while it
// scrolls through its 20 items, and every view shows the item at its place; the pager numbers its
// pages and logs each page change.
#include <string>
#include <vector>

#include "game/devscenes/TestUI.h"
#include "game/devscenes/TestViewPager.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"
#include "platform/toolkit/InputManager.h"
#include "platform/toolkit/TextMesh.h"
#include "platform/toolkit/ToolkitCamera.h"
#include "tests/platform/render/RenderFixture.h"

namespace Brenso::Game::DevScenes {
namespace {

using Engine::GameObject;
constexpr float Frame = 1.0f / 60.0f;

// Adds to the render fixture what both tests need: a camera, an input manager to feed pointer
// events to, and a copy of each log line. Tests build their objects by hand and then step frames.
class WidgetScenesTest : public Render::Testing::RenderFixture {
protected:
    void SetUp() override
    {
        RenderFixture::SetUp();
        // The capture holds this fixture's address, so TearDown has to replace it before the
        // fixture goes away.
        Engine::Log::SetCapture([this](Engine::Log::Level, const std::string& line) { log.push_back(line); });
        GameObject* camera = GameObject::Create("UICamera");
        camera->GetTransform().SetPosition({0, 0, -10});
        camera->AddComponent<Toolkit::ToolkitCamera>();
        input = GameObject::Create("UIManager")->AddComponent<Toolkit::InputManager>();
    }
    void TearDown() override
    {
        Engine::Log::SetCapture({});
        RenderFixture::TearDown();
    }
    static void Frames(int n) { Engine::Application::RunFrames(n, Frame); }
    // Reads the text of the child named Text, which must carry a TextMesh. A view without that
    // child gives an empty string, which matches no expected number and so fails the comparison.
    static std::string Shown(const GameObject& view)
    {
        const Engine::Transform* text = view.GetTransform().Find("Text");
        return text ? text->GetGameObject().GetComponent<Toolkit::TextMesh>()->Text() : std::string();
    }
    // Counts whole lines that are equal, not parts of lines, so a message logged twice shows up as
    // 2.
    int Logged(const std::string& line) const { return static_cast<int>(std::count(log.begin(), log.end(), line)); }

    Toolkit::InputManager* input = nullptr;
    std::vector<std::string> log;
};

TEST_F(WidgetScenesTest, TheRecycledListKeepsItsPoolWhileScrollingTwentyItems)
{
    GameObject* root = GameObject::Create("List");
    // The tree stays inactive until the references and sizes below are set, so the list does not
    // start with half its fields filled in.
    root->SetActive(false);
    GameObject* areaObject = GameObject::Create("Area", &root->GetTransform());
    GameObject* content = GameObject::Create("Content", &areaObject->GetTransform());
    auto* area = areaObject->AddComponent<Toolkit::ScrollArea>();
    area->scrollAxes = Toolkit::ScrollAxis::XAxis;
    area->contentContainer = Engine::MakeRef(content);
    area->visibleAreaLength = 5.0f;
    GameObject* itemTemplate =
        Engine::Instantiate("Prefab/TestListItem", {}, Engine::Quaternion(), &root->GetTransform());
    ASSERT_NE(itemTemplate, nullptr);
    auto* list = GameObject::Create("TestUI", &root->GetTransform())->AddComponent<TestUI>();
    list->itemTemplate = Engine::MakeRef(itemTemplate->GetComponent<Toolkit::Layout>());
    list->itemTemplatePath = "Prefab/TestListItem";
    list->scrollableArea = Engine::MakeRef(area);
    root->SetActive(true);
    Frames(1);

    // Two items to a column 2 wide: 4 columns are in sight (one is partly), plus one.
    ASSERT_EQ(list->numRow, 4);
    ASSERT_EQ(list->maxVisibleItems, 8);
    // 20 items, two to a column, make 10 columns of width 2, so the content is 20 long. With 5 in
    // sight, the scroll value 0 to 1 covers an offset of 0 to 15.
    EXPECT_FLOAT_EQ(area->contentLength, 20.0f);
    // The values mix small steps, jumps from end to end and moves backwards, so views are reused
    // from both ends of the list.
    for (float value : {0.0f, 0.1f, 0.35f, 0.5f, 0.52f, 0.8f, 1.0f, 0.6f, 0.0f, 1.0f, 0.05f}) {
        SCOPED_TRACE("value " + std::to_string(value));
        area->SetValue(value);
        Frames(1);
        EXPECT_EQ(list->ViewCount(), list->maxVisibleItems);
        // Counting the children of the container as well catches views that the list no longer
        // tracks but left in the scene.
        EXPECT_EQ(static_cast<int>(content->GetTransform().ChildCount()), list->maxVisibleItems);
        // The items in sight are all shown, each at its own place.
        const float offset = value * (area->contentLength - area->visibleAreaLength);
        // At value 0.5 the offset is 7.5: column 3 is the first in sight, so item 6 is first, and
        // the right edge at 12.5 falls in column 6, so item 13 is last. At value 1 the edge
        // reaches 20 and would give item 21, hence the cap at 19, the last item.
        const int firstInSight = static_cast<int>(offset / list->itemXStride) * list->numColumn;
        const int lastInSight = std::min(
            static_cast<int>((offset + area->visibleAreaLength) / list->itemXStride) * list->numColumn + 1, 19);
        // The cached range may be wider than what is in sight, but it must cover it, so these are
        // bounds and not equalities.
        ASSERT_LE(list->firstCachedItem, firstInSight);
        ASSERT_GE(list->firstCachedItem + static_cast<int>(list->shownViews.size()) - 1, lastInSight);
        for (size_t k = 0; k < list->shownViews.size(); ++k) {
            const GameObject& view = *list->shownViews[k];
            const int id = list->firstCachedItem + static_cast<int>(k);
            EXPECT_TRUE(view.ActiveSelf());
            // Items count from 0 but show numbers from 1.
            EXPECT_EQ(Shown(view), std::to_string(id + 1));
            // The whole-number division gives the column and the remainder the place within it:
            // item 5 sits in column 2 at x 4 and, as the second of its pair, at y 0, while item 4
            // is above it at y 1.
            EXPECT_FLOAT_EQ(view.GetTransform().LocalPosition().x, list->itemXStride * static_cast<float>(id / 2));
            EXPECT_FLOAT_EQ(view.GetTransform().LocalPosition().y, 1.0f - static_cast<float>(id % 2));
        }
    }
    // A click on a shown view names its item.
    list->OnItemClick(list->shownViews.front()->GetComponent<Toolkit::TouchItem>());
    EXPECT_EQ(Logged("ItemOnClick : " + std::to_string(list->firstCachedItem + 1)), 1);
}

TEST_F(WidgetScenesTest, ThePagerNumbersItsPagesAndLogsEachPageChange)
{
    constexpr float Page = 4.0f;
    GameObject* root = GameObject::Create("Pager");
    // As with the list, the pager is switched on after its fields are set.
    root->SetActive(false);
    GameObject* areaObject = GameObject::Create("Area", &root->GetTransform());
    GameObject* content = GameObject::Create("Content", &areaObject->GetTransform());
    auto* background =
        GameObject::Create("Background", &areaObject->GetTransform())->AddComponent<Toolkit::TouchItem>();
    // The background is as wide as a page, so the swipes below have something to land on.
    background->hitSize = {Page, 3};
    auto* area = areaObject->AddComponent<Utils::PagedScrollArea>();
    area->scrollAxes = Utils::PagedScrollArea::Axes::XAxis;
    area->contentContainer = Engine::MakeRef(content);
    area->backgroundUIItem = Engine::MakeRef(background);
    area->visibleAreaLength = Page;
    GameObject* pageTemplate = Engine::Instantiate("Prefab/TestPage", {}, Engine::Quaternion(), &root->GetTransform());
    auto* pager = GameObject::Create("TestViewPager", &root->GetTransform())->AddComponent<TestViewPager>();
    pager->totalIndex = 3;
    pager->scrollView = Engine::MakeRef(area);
    pager->templateView = Engine::MakeRef(pageTemplate);
    pager->templateViewPath = "Prefab/TestPage";
    root->SetActive(true);
    Frames(1);

    ASSERT_EQ(pager->allViewPager.size(), 3u);
    EXPECT_EQ(area->TotalIndex(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Shown(*pager->allViewPager[static_cast<size_t>(i)]), std::to_string(i + 1));
        // Pages lie side by side with their centres half a page in: x 2, 6 and 10.
        EXPECT_FLOAT_EQ(pager->allViewPager[static_cast<size_t>(i)]->GetTransform().LocalPosition().x,
                        (static_cast<float>(i) + 0.5f) * Page);
    }
    // The template itself must not stay visible among the pages made from it.
    EXPECT_FALSE(pageTemplate->ActiveSelf());

    // Two swipes forward: the finger travels most of a page to the left each time.
    for (int page = 1; page <= 2; ++page) {
        input->PointerDown(0, {540.0f, 360.0f});
        Frames(1);
        // The finger moves in four steps with a frame after each, so the area sees a drag and not
        // one jump.
        for (float travel : {0.5f, 1.5f, 2.5f, 3.0f}) {
            input->PointerMove(0, {540.0f - 100.0f * travel, 360.0f});
            Frames(1);
        }
        // The release is where the last move ended, 540 - 300 = 240, so letting go adds no travel
        // of its own.
        input->PointerUp(0, {240.0f, 360.0f});
        // Waits until the swipe has settled on the wanted page, but for at most 300 frames, or 5
        // seconds of game time, so a swipe that fails ends in the checks below and not in an
        // endless loop.
        for (int i = 0; i < 300 && (area->IsSwipeScrollingInProgress() || area->CurrentIndex() != page); ++i)
            Frames(1);
        EXPECT_EQ(area->CurrentIndex(), page);
        EXPECT_EQ(Logged("newIndex: " + std::to_string(page)), 1);
    }
}

} // namespace
} // namespace Brenso::Game::DevScenes
