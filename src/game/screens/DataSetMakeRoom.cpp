/*
 * Lets the player pick one unlocked level from a paged grid. Init selects the highest unlocked
 * level and draws the grid; presses then move the selection while the component is enabled.
 * selectionPosition holds the choice and lastSelection the object that shows it, so the two have
 * to change together.
 */
#include "game/screens/DataSetMakeRoom.h"

#include <algorithm>

#include "game/screens/IndexUI.h"
#include "game/services/GameConfig.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/Settings.h"

namespace Brenso::Game::Screens {

BRENSO_REGISTER_COMPONENT(DataSetMakeRoom)

void DataSetMakeRoom::Describe(Engine::FieldSet<DataSetMakeRoom>& f)
{
    DescribeGrid(f);
    f.Field("offsetYIndicator", &DataSetMakeRoom::offsetYIndicator)
        .Field("currentPosition", &DataSetMakeRoom::currentPosition)
        .Field("selectionPosition", &DataSetMakeRoom::selectionPosition);
}

void DataSetMakeRoom::OnEnable()
{
    // The base is enabled first and disabled last, so the click handler is held only in between;
    // removing it by id keeps repeated enabling from stacking handlers.
    PagedGrid::OnEnable();
    itemClickId_ = OnItemClick.Add([this](Toolkit::TouchItem* item) { OnLevelItemClick(item); });
}

void DataSetMakeRoom::OnDisable()
{
    OnItemClick.Remove(itemClickId_);
    PagedGrid::OnDisable();
}

void DataSetMakeRoom::Init()
{
    // Without a stored value this is 0, which leaves just the first level open and selected.
    currentPosition = Engine::Settings::GetInt(Manager::GameConfig::BREAKED_LEVEL_KEY, 0);
    selectionPosition = currentPosition;
    refreshData(Manager::GameConfig::MAX_LEVEL);
}

int DataSetMakeRoom::OpeningPage(int)
{
    const int start = UnlockedLevelPage(currentPosition, std::max(1, ItemsPerPage()));
    OpenOnPage(start);
    return start;
}

float DataSetMakeRoom::IndicatorRowY(Engine::Vector2 dot, float frameHeight) const
{
    // The offset pushes the row further away from the grid on either side. With dot.y 20, offset
    // 10 and height 600, y is 30 on top and -630 below.
    return indicatorOnTop ? dot.y + offsetYIndicator : -frameHeight - dot.y - offsetYIndicator;
}

void DataSetMakeRoom::FillItem(Engine::GameObject& item, int position)
{
    IndexUI* view = item.GetComponent<IndexUI>();
    if (!view)
        return;
    view->ShowLevel(position, currentPosition);
    if (position >= 0 && position == selectionPosition) {
        view->SetSelection(true);
        // Remembered here as well, so the first press knows which item to unmark.
        lastSelection = Engine::MakeRef(&item);
    }
}

void DataSetMakeRoom::OnLevelItemClick(Toolkit::TouchItem* item)
{
    IndexUI* view = item ? item->GetGameObject().GetComponent<IndexUI>() : nullptr;
    // Presses on locked levels and on the current choice change nothing: with currentPosition 5
    // and selection 5, item 7 and item 5 are ignored while item 3 is taken.
    if (!view || view->position < 0 || view->position > currentPosition || view->position == selectionPosition)
        return;
    selectionPosition = view->position;
    view->SetSelection(true);
    // The old item may be gone, or may be the very view just marked; unmarking it then would erase
    // the new selection.
    if (Engine::GameObject* last = lastSelection.Get())
        if (IndexUI* previous = last->GetComponent<IndexUI>(); previous && previous != view)
            previous->SetSelection(false);
    lastSelection = Engine::MakeRef(&view->GetGameObject());
    Engine::Log::Info("indexPosition: " + std::to_string(selectionPosition));
}

} // namespace Brenso::Game::Screens
