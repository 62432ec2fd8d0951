/*
 * Pages a long list through a small set of reused item objects. refreshData is the entry point: it
 * counts the pages, builds the dots, measures the item template, builds or blanks the pool and
 * draws the opening page. From then on the scroll area's index event reaches drawDataAt through
 * OnIndexChangeValue, which moves and refills the same objects. Drawing relies on the page count,
 * item size and pool that refreshData leaves behind, so refreshData has to run first. Derived
 * grids supply the content through FillItem, OpeningPage and the other virtual hooks.
 */
#include "game/screens/PagedGrid.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"
#include "platform/toolkit/Layout.h"

namespace Brenso::Game::Screens {

Engine::Vector2 PagedGrid::BoxSize(const Engine::GameObject* object)
{
    const Toolkit::TouchItem* box = object ? object->GetComponent<Toolkit::TouchItem>() : nullptr;
    return box ? box->hitSize : Engine::Vector2{};
}

Engine::Vector2 PagedGrid::FrameSize() const
{
    const Utils::PagedScrollArea* area = scrollView.Get();
    if (!area)
        return {};
    if (const Toolkit::Layout* frame = area->BackgroundLayoutItem()) {
        const Engine::Vector3 size = frame->Size();
        return {size.x, size.y};
    }
    return area->backgroundUIItem ? area->backgroundUIItem->hitSize : Engine::Vector2{};
}

void PagedGrid::OnEnable()
{
    if (Utils::PagedScrollArea* area = scrollView.Get()) {
        // Remembers the area actually subscribed to, so OnDisable removes the handler from that
        // one even if scrollView has been pointed elsewhere since.
        subscribedTo_ = scrollView;
        indexChangeId_ =
            area->OnIndexChange.Add([this](Utils::PagedScrollArea* from, int page) { OnIndexChangeValue(from, page); });
    }
}

void PagedGrid::OnDisable()
{
    if (Utils::PagedScrollArea* area = subscribedTo_.Get())
        area->OnIndexChange.Remove(indexChangeId_);
    subscribedTo_.Reset();
    indexChangeId_ = 0;
}

void PagedGrid::OnIndexChangeValue(Utils::PagedScrollArea*, int newPage) { drawDataAt(newPage); }

void PagedGrid::DoSetActive(Engine::Transform& transform, bool state) { transform.GetGameObject().SetActive(state); }

float PagedGrid::IndicatorRowY(Engine::Vector2 dot, float frameHeight) const
{
    // The frame's top edge is y 0 and y falls downwards, so the row sits one dot height above the
    // top edge or one below the bottom edge.
    return indicatorOnTop ? dot.y : -dot.y - frameHeight;
}

Engine::Vector3 PagedGrid::DotPosition(int page) const
{
    const float dotWidth = BoxSize(templateIndicatorSelectedItem.Get()).x;
    // Centres the row on the holder: three dots 20 wide land at -20, 0 and 20.
    return {dotWidth * (static_cast<float>(page) + 0.5f) - dotWidth * static_cast<float>(pages_) * 0.5f, 0.0f, 0.0f};
}

void PagedGrid::MoveContentTo(int page)
{
    Utils::PagedScrollArea* area = scrollView.Get();
    if (Engine::GameObject* content = area ? area->contentContainer.Get() : nullptr)
        content->GetTransform().SetLocalPosition({-static_cast<float>(page) * area->VisibleAreaLength(), 0.0f, 0.0f});
}

void PagedGrid::OpenOnPage(int page)
{
    MoveContentTo(page);
    if (Utils::PagedScrollArea* area = scrollView.Get())
        area->SetCurrentIndex(page);
}

int PagedGrid::UnlockedLevelPage(int unlockedPosition, int itemsPerPage)
{
    // At 12 per page, positions 1 to 12 give page 0 and 13 gives page 1; position 0 would give -1,
    // hence the floor at 0.
    return std::max(0, static_cast<int>(std::ceil(static_cast<double>(unlockedPosition) / itemsPerPage)) - 1);
}

void PagedGrid::refreshData(int n)
{
    totalElement = n;
    // At least one, so a grid without rows or columns does not divide by zero below.
    const int perPage = std::max(1, ItemsPerPage());
    int firstPage = 0;
    if (Utils::PagedScrollArea* area = scrollView.Get()) {
        // Ten items at four per page round up to three pages, plus the extra ones.
        pages_ = static_cast<int>(std::ceil(static_cast<double>(n) / perPage)) + ExtraPages();
        area->SetTotalIndex(pages_);
        firstPage = std::min(pages_ - 1, OpeningPage(pages_));
    }
    BuildDots();
    for (const ObjectRef& view : {templateIndicatorItem, templateView})
        if (Engine::GameObject* object = view.Get()) {
            object->GetTransform().SetParent(nullptr);
            object->SetActive(false);
        }
    const Engine::Vector2 item = BoxSize(templateView.Get());
    widthItem = item.x;
    heightItem = item.y;
    BuildPool();
    drawDataAt(firstPage);
}

void PagedGrid::BuildDots()
{
    for (const ObjectRef& dot : cachedIndicatorViews)
        if (Engine::GameObject* object = dot.Get())
            Engine::Destroy(object);
    Utils::PagedScrollArea* area = scrollView.Get();
    Engine::GameObject* holder = area ? area->indicatorHolder.Get() : nullptr;
    if (!holder)
        return;
    const Engine::Vector2 dot = BoxSize(templateIndicatorSelectedItem.Get());
    const Engine::Vector2 frame = FrameSize();
    holder->GetTransform().SetLocalPosition({frame.x * 0.5f, IndicatorRowY(dot, frame.y), 0.0f});
    cachedIndicatorViews.clear();
    for (int i = 0; i < pages_; ++i) {
        Engine::GameObject* clone =
            Engine::Instantiate(templateIndicatorItemPath, {}, Engine::Quaternion(), &holder->GetTransform());
        if (!clone)
            return;
        clone->GetTransform().SetLocalPosition(DotPosition(i));
        clone->SetActive(true);
        cachedIndicatorViews.push_back(Engine::MakeRef(clone));
    }
}

void PagedGrid::BuildPool()
{
    const std::size_t poolSize = static_cast<std::size_t>(3 * ItemsPerPage());
    // A pool of the right size is reused and its items are only blanked. The -1 stands for no
    // data, so FillItem must accept it. The click handler is not added again, as that would report
    // one press twice.
    if (cachedViews.size() == poolSize) {
        for (const ObjectRef& view : cachedViews)
            if (Engine::GameObject* object = view.Get())
                FillItem(*object, -1);
        return;
    }
    Utils::PagedScrollArea* area = scrollView.Get();
    Engine::GameObject* content = area ? area->contentContainer.Get() : nullptr;
    for (std::size_t i = 0; i < poolSize; ++i) {
        Engine::GameObject* clone = Engine::Instantiate(templateViewPath, {}, Engine::Quaternion(),
                                                        content ? &content->GetTransform() : nullptr);
        if (!clone)
            return;
        clone->SetActive(false);
        FillItem(*clone, -1);
        if (Toolkit::TouchItem* touch = clone->GetComponent<Toolkit::TouchItem>())
            touch->OnClick.Add([this](Toolkit::TouchItem* pressed) { OnItemClick.Invoke(pressed); });
        cachedViews.push_back(Engine::MakeRef(clone));
    }
}

Engine::Vector3 PagedGrid::ItemPosition(int page, int k) const
{
    const Engine::Vector2 frame = FrameSize();
    const float pageLength = scrollView ? scrollView->VisibleAreaLength() : frame.x;
    // Items run down a column before moving right: with two to a column, k 3 is column 1, row 1.
    const int column = k / columnPerPage;
    const int row = k % columnPerPage;
    // The block of items is centred in the frame. For a frame 100 wide and three items 20 wide
    // with gaps of 5, the block is 70, the margin 15, and the centres on page 0 are 25, 50 and 75.
    const float x = (frame.x - ((widthItem + spacingRow) * rowPerPage - spacingRow)) / 2 + page * pageLength +
                    widthItem / 2 + (widthItem + spacingRow) * column;
    const float y = -(frame.y - ((heightItem + spacingColumn) * columnPerPage - spacingColumn)) / 2 -
                    (heightItem + spacingColumn) * row - heightItem / 2;
    return {x, y, 0.0f};
}

void PagedGrid::drawDataAt(int p)
{
    if (LogsDraws())
        Engine::Log::Info("drawDataAt: " + std::to_string(p));
    Utils::PagedScrollArea* area = scrollView.Get();
    if (area)
        area->currentIndex = p;
    if (Engine::GameObject* holder = area ? area->indicatorHolder.Get() : nullptr)
        if (Engine::GameObject* selected = templateIndicatorSelectedItem.Get()) {
            selected->GetTransform().SetParent(&holder->GetTransform(), false);
            selected->GetTransform().SetLocalPosition(DotPosition(p));
        }
    DrawExtras(p);

    const int perPage = ItemsPerPage();
    // The neighbours are cut off at both ends. On the first or last page fewer slots are used, and
    // the rest of the pool keeps its former place and content.
    const int first = p == 0 ? p : p - 1;
    const int last = p + 1 == pages_ ? p : p + 1;
    std::size_t slot = 0;
    for (int page = first; page <= last; ++page)
        for (int k = 0; k < perPage && slot < cachedViews.size(); ++k, ++slot) {
            Engine::GameObject* item = cachedViews[slot].Get();
            if (!item)
                continue;
            const int position = page * perPage + k;
            item->GetTransform().SetLocalPosition(ItemPosition(page, k));
            item->SetActive(true);
            // Filling happens even past the end of the data, and the item is hidden afterwards, so
            // FillItem must cope with such positions: ten items at four per page give 8 to 11 on
            // page 2, of which 10 and 11 are hidden.
            FillItem(*item, position);
            if (position >= totalElement)
                item->SetActive(false);
        }
}

} // namespace Brenso::Game::Screens
