/*
 * Supplies the data side of a paged grid whose paging is done by the PagedGrid base. Refresh
 * records the length and passes it to the base's refreshData; the overrides OpeningPage and
 * FillItem choose the page to open and label an item view. The position that FillItem stores in
 * TestIndex is what OnViewClick later logs.
 */
#include "game/devscenes/ViewPagerDataController.h"

#include <algorithm>
#include <random>

#include "game/devscenes/TestIndex.h"
#include "game/framework/TextMeshObserver.h"
#include "game/screens/MessageArgument.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/toolkit/TextMesh.h"

namespace Brenso::Game::DevScenes {

BRENSO_REGISTER_COMPONENT(ViewPagerDataController)

void ViewPagerDataController::Describe(Engine::FieldSet<ViewPagerDataController>& f)
{
    DescribeGrid(f);
    f.Field("length", &ViewPagerDataController::length);
}

void ViewPagerDataController::Awake()
{
    RegisterMessage("OnRefreshClick", [this](const std::any& argument) {
        OnRefreshClick(Screens::ArgumentAs<Toolkit::TouchItem>(argument));
    });
}

void ViewPagerDataController::Start() { Refresh(length); }

void ViewPagerDataController::OnEnable()
{
    // The base is enabled first and disabled last, so the click handler is attached only in
    // between.
    PagedGrid::OnEnable();
    clickHandler_ = OnItemClick.Add([this](Toolkit::TouchItem* item) { OnViewClick(item); });
}

void ViewPagerDataController::OnDisable()
{
    OnItemClick.Remove(clickHandler_);
    PagedGrid::OnDisable();
}

void ViewPagerDataController::Refresh(int dataLength)
{
    length = dataLength;
    refreshData(dataLength);
}

int ViewPagerDataController::OpeningPage(int pages)
{
    Utils::PagedScrollArea* area = scrollView.Get();
    const int current = area ? area->CurrentIndex() : 0;
    MoveContentTo(current);
    // Keeps the current page when the new length still has it: page 5 of a grid cut to 3 pages
    // becomes 2, and with no pages the result is 0.
    return std::max(0, std::min(pages - 1, current));
}

void ViewPagerDataController::FillItem(Engine::GameObject& item, int position)
{
    if (auto* index = item.GetComponent<TestIndex>())
        index->indexPosition = position;
    // A negative position marks a view without data: its label is emptied, and the negative index
    // is stored too. Position 0 shows "1".
    const std::string label = position < 0 ? std::string() : std::to_string(position + 1);
    if (auto* mesh = item.GetComponentInChildren<Toolkit::TextMesh>(true)) {
        mesh->SetText(label);
        mesh->Commit();
    } else if (auto* observer = item.GetComponentInChildren<Manager::TextMeshObserver>(true)) {
        observer->SetText(label);
    }
}

void ViewPagerDataController::OnIndexChangeValue(Utils::PagedScrollArea* area, int newPage)
{
    Engine::Log::Info("newIndex: " + std::to_string(newPage));
    PagedGrid::OnIndexChangeValue(area, newPage);
}

void ViewPagerDataController::OnViewClick(Toolkit::TouchItem* item)
{
    if (const TestIndex* index = item ? item->GetGameObject().GetComponent<TestIndex>() : nullptr)
        Engine::Log::Info("indexPosition: " + std::to_string(index->indexPosition));
}

void ViewPagerDataController::OnRefreshClick(Toolkit::TouchItem*)
{
    // The generator is seeded once, on the first click, and shared by later ones; both ends of the
    // range, 1 and MaxRandomLength, can come up.
    static std::mt19937 random{std::random_device{}()};
    const int value = std::uniform_int_distribution<int>(1, MaxRandomLength)(random);
    Engine::Log::Info("value:" + std::to_string(value));
    Refresh(value);
}

} // namespace Brenso::Game::DevScenes
