/*
 * Keeps a copy of the room list and draws it through the paged grid, which calls back into
 * FillItem for the single rooms. An empty list does not go through refreshData but hides the
 * existing views directly.
 */
#include "game/screens/DataSetListRoom.h"

#include <algorithm>

#include "game/screens/RoomUI.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Transform.h"

namespace Brenso::Game::Screens {

BRENSO_REGISTER_COMPONENT(DataSetListRoom)

void DataSetListRoom::Describe(Engine::FieldSet<DataSetListRoom>& f) { DescribeGrid(f); }

void DataSetListRoom::Start() { HideTemplates(); }

void DataSetListRoom::HideTemplates()
{
    for (const ObjectRef& view : {templateView, templateIndicatorItem, templateIndicatorSelectedItem})
        if (Engine::GameObject* object = view.Get())
            object->SetActive(false);
}

void DataSetListRoom::SetListRoom(const std::vector<Rooms::RoomInfo>& rooms)
{
    // Stored before refreshData, because FillItem reads the rooms from this copy.
    listRoom = rooms;
    if (!listRoom.empty()) {
        refreshData(static_cast<int>(listRoom.size()));
        return;
    }
    // With a total of 0, FillItem accepts no position until the next filled list.
    totalElement = 0;
    HideTemplates();
    for (const ObjectRef& view : cachedViews)
        if (Engine::GameObject* object = view.Get())
            object->SetActive(false);
}

int DataSetListRoom::OpeningPage(int pages)
{
    // With the player on page 4 and 3 pages left, this gives 2; with no pages the inner result is
    // -1 and the outer bound lifts it to 0.
    const int page = std::max(0, std::min(scrollView->CurrentIndex(), pages - 1));
    MoveContentTo(page);
    return page;
}

float DataSetListRoom::IndicatorRowY(Engine::Vector2 dot, float frameHeight) const
{
    return indicatorOnTop ? dot.x : -frameHeight - dot.x;
}

void DataSetListRoom::DrawExtras(int)
{
    // HideTemplates switches this marker off at start and for an empty list, so a draw has to
    // switch it on again.
    if (Engine::GameObject* selected = templateIndicatorSelectedItem.Get())
        selected->SetActive(true);
}

void DataSetListRoom::FillItem(Engine::GameObject& item, int position)
{
    RoomUI* view = item.GetComponent<RoomUI>();
    if (!view)
        return;
    view->position = position;
    // A position outside the list is still stored in the view, but no room is shown for it.
    if (position >= 0 && position < totalElement && position < static_cast<int>(listRoom.size()))
        view->Show(listRoom[static_cast<std::size_t>(position)]);
}

} // namespace Brenso::Game::Screens
