/*
 * Keeps a sliding window of item ids on screen while the scroll area moves. Start measures the
 * template, fills the pool and makes the item data; after that each scroll event runs
 * UpdateListGraphics, which turns the scroll value into a range of ids and moves views between
 * pooledViews and shownViews. Two things must stay in step: shownViews holds consecutive ids
 * beginning at firstCachedItem, and dicValueItem maps the touch item of a shown view to its id, so
 * that a click can find its data.
 */
#include "game/devscenes/TestUI.h"

#include <algorithm>
#include <cmath>

#include "game/framework/TextMeshObserver.h"
#include "game/screens/MessageArgument.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"
#include "platform/toolkit/TextMesh.h"

namespace Brenso::Game::DevScenes {

BRENSO_REGISTER_COMPONENT(TestUI)

namespace {
constexpr float LengthTolerance = 1e-4f;

// The label may carry a text mesh or an observer; the mesh is tried first and needs a Commit after
// its text is set. A view without a "Text" child is left as it is.
void ShowText(Engine::GameObject& view, const std::string& text)
{
    Engine::Transform* label = view.GetTransform().Find("Text");
    if (!label)
        return;
    if (auto* mesh = label->GetGameObject().GetComponent<Toolkit::TextMesh>()) {
        mesh->SetText(text);
        mesh->Commit();
    } else if (auto* observer = label->GetGameObject().GetComponent<Manager::TextMeshObserver>()) {
        observer->SetText(text);
    }
}
} // namespace

void TestUI::Describe(Engine::FieldSet<TestUI>& f)
{
    f.Field("itemTemplate", &TestUI::itemTemplate)
        .Field("itemTemplatePath", &TestUI::itemTemplatePath)
        .Field("numColumn", &TestUI::numColumn)
        .Field("scrollableArea", &TestUI::scrollableArea);
}

void TestUI::Awake()
{
    RegisterMessage("OnNextClick", [this](const std::any& argument) {
        OnNextClick(Screens::ArgumentAs<Toolkit::TouchItem>(argument));
    });
}

void TestUI::Start()
{
    Toolkit::ScrollArea* area = scrollableArea.Get();
    Toolkit::Layout* templateLayout = itemTemplate.Get();
    // numColumn is a divisor in SlotOf and in the window arithmetic, so zero or less is refused
    // here. Returning early leaves maxVisibleItems at 0, which turns later scroll updates into
    // no-ops.
    if (!area || !area->contentContainer || !templateLayout || numColumn <= 0) {
        Engine::Log::Error("TestUI: the list needs its scroll area, content container, item template and columns");
        return;
    }
    // The template only supplies the item size, so it is detached and switched off; the views are
    // built from itemTemplatePath.
    templateLayout->GetTransform().SetParent(nullptr);
    templateLayout->GetGameObject().SetActive(false);
    itemXStride = templateLayout->Size().x;
    itemYStride = templateLayout->Size().y;
    initX = 0.0f;
    initY = itemYStride;
    if (itemXStride <= 0.0f) {
        Engine::Log::Error("TestUI: the item template has no width");
        return;
    }
    // The extra step covers items cut off at both edges. With a visible length of 10 and a stride
    // of 3, ceil(3.33) + 1 gives 5 steps, and 2 columns make 10 views.
    numRow = static_cast<int>(std::ceil(area->visibleAreaLength / itemXStride)) + 1;
    maxVisibleItems = numRow * numColumn;
    for (int k = 0; k < maxVisibleItems; ++k) {
        Engine::GameObject* view = Engine::Instantiate(itemTemplatePath, SlotOf(k), Engine::Quaternion(),
                                                       &area->contentContainer->GetTransform());
        if (!view)
            break;
        view->GetTransform().SetLocalPosition(SlotOf(k));
        view->SetActive(false);
        if (auto* touch = view->GetComponent<Toolkit::TouchItem>())
            touch->OnClick.Add([this](Toolkit::TouchItem* clicked) { OnItemClick(clicked); });
        pooledViews.emplace_back(view);
    }
    // Ids count from 0 but names from 1, so id 0 shows "1".
    allItems.clear();
    for (int i = 1; i <= ItemCount; ++i)
        allItems.push_back({std::to_string(i), i});
    UpdateListGraphics();
}

void TestUI::OnEnable()
{
    // The area is remembered in subscribed_ so that OnDisable removes the handler from the area it
    // was added to, even if scrollableArea has been changed since.
    if (Toolkit::ScrollArea* area = scrollableArea.Get()) {
        subscribed_ = area;
        scrollHandler_ = area->OnScroll.Add([this](Toolkit::ScrollArea*) { UpdateListGraphics(); });
    }
}

void TestUI::OnDisable()
{
    if (Toolkit::ScrollArea* area = subscribed_.Get())
        area->OnScroll.Remove(scrollHandler_);
    subscribed_.Reset();
}

// The list runs along x: numColumn items are stacked downwards before x advances. With 2 columns,
// id 5 sits 2 strides along and one stride below initY.
Engine::Vector3 TestUI::SlotOf(int id) const
{
    return {initX + itemXStride * static_cast<float>(id / numColumn),
            initY - itemYStride * static_cast<float>(id % numColumn), 0.0f};
}

void TestUI::UpdateListGraphics()
{
    Toolkit::ScrollArea* area = scrollableArea.Get();
    // A scroll event that comes before Start has measured the template finds a zero stride and
    // must not reach the divisions below.
    if (!area || itemXStride <= 0.0f || maxVisibleItems <= 0)
        return;
    const int count = static_cast<int>(allItems.size());
    const float visible = area->visibleAreaLength;
    const float offset = area->Value() * (area->contentLength - visible);
    // The window starts one item before the computed one, but not below 0. With 2 columns, a
    // stride of 3 and an offset of 7, floor(14 / 3) - 1 gives 3.
    int first = std::max(static_cast<int>(std::floor(static_cast<float>(numColumn) * offset / itemXStride)) - 1, 0);
    const float needed = static_cast<float>(count) * itemXStride / static_cast<float>(numColumn);
    // The content length follows the item count: 20 items with a stride of 3 in 2 columns need 30.
    // The old offset is divided by the new scrollable distance so that the list stays where it
    // was.
    if (std::fabs(needed - area->contentLength) > LengthTolerance) {
        if (needed < visible) {
            area->SetValue(0.0f);
            while (!shownViews.empty()) {
                ReturnView(shownViews.front().Get());
                shownViews.pop_front();
            }
            firstCachedItem = -1;
            first = 0;
        }
        area->SetLengths(needed, visible);
        if (needed > visible)
            area->SetValue(offset / (needed - visible));
    }
    const int end = std::min(first + maxVisibleItems, count);
    const int shownEnd = firstCachedItem + static_cast<int>(shownViews.size());
    // With nothing shown, or no id shared by the old and new windows, the whole window is rebuilt.
    // Views go back to the pool first, because it holds no more than maxVisibleItems of them.
    if (firstCachedItem < 0 || shownViews.empty() || end <= firstCachedItem || first >= shownEnd) {
        while (!shownViews.empty()) {
            ReturnView(shownViews.front().Get());
            shownViews.pop_front();
        }
        firstCachedItem = first;
        for (int id = first; id < end; ++id)
            if (Engine::GameObject* view = TakeView()) {
                ShowItem(*view, id);
                shownViews.emplace_back(view);
            }
        return;
    }
    // The windows overlap: give back what left it, take what came in at either end.
    while (firstCachedItem < first && !shownViews.empty()) {
        ReturnView(shownViews.front().Get());
        shownViews.pop_front();
        ++firstCachedItem;
    }
    // If ids 0 to 9 are shown and the new window is 3 to 12, the loop above returns 0, 1 and 2,
    // and the last loop below reuses those views for 10, 11 and 12.
    while (firstCachedItem + static_cast<int>(shownViews.size()) > end && !shownViews.empty()) {
        ReturnView(shownViews.back().Get());
        shownViews.pop_back();
    }
    while (firstCachedItem > first)
        if (Engine::GameObject* view = TakeView()) {
            // firstCachedItem drops only once a view has been obtained, so it keeps matching the
            // front of shownViews when the pool runs out.
            ShowItem(*view, --firstCachedItem);
            shownViews.emplace_front(view);
        } else {
            break;
        }
    while (firstCachedItem + static_cast<int>(shownViews.size()) < end)
        if (Engine::GameObject* view = TakeView()) {
            ShowItem(*view, firstCachedItem + static_cast<int>(shownViews.size()));
            shownViews.emplace_back(view);
        } else {
            break;
        }
}

// Pool entries whose view no longer exists are dropped on the way. The result is null when the
// pool is empty, and callers must check for it.
Engine::GameObject* TestUI::TakeView()
{
    while (!pooledViews.empty()) {
        Engine::GameObject* view = pooledViews.back().Get();
        pooledViews.pop_back();
        if (view) {
            view->SetActive(true);
            return view;
        }
    }
    return nullptr;
}

// The click mapping goes with the view, so a pooled view stands for no item until ShowItem gives
// it a new id.
void TestUI::ReturnView(Engine::GameObject* view)
{
    if (!view)
        return;
    view->SetActive(false);
    if (auto* touch = view->GetComponent<Toolkit::TouchItem>())
        dicValueItem.erase(touch);
    pooledViews.emplace_back(view);
}

// The id indexes allItems unchecked: callers keep it from 0 up to, but not including, the item
// count.
void TestUI::ShowItem(Engine::GameObject& view, int id)
{
    ShowText(view, allItems[static_cast<size_t>(id)].name);
    view.GetTransform().SetLocalPosition(SlotOf(id));
    if (auto* touch = view.GetComponent<Toolkit::TouchItem>())
        dicValueItem[touch] = id;
}

void TestUI::OnItemClick(Toolkit::TouchItem* item)
{
    const auto found = dicValueItem.find(item);
    if (found != dicValueItem.end())
        Engine::Log::Info("ItemOnClick : " + allItems[static_cast<size_t>(found->second)].name);
}

void TestUI::OnNextClick(Toolkit::TouchItem*)
{
    // Every click goes to the same place, halfway along the scrollable distance, wherever the list
    // stands.
    if (Toolkit::ScrollArea* area = scrollableArea.Get())
        area->SetValue(0.5f);
}

} // namespace Brenso::Game::DevScenes
