/*
 * Feeds the stored progress into the paged grid and places the optional extra page. Init sets
 * currentPosition and then calls refreshData; OpeningPage and FillItem read that value to choose
 * the first page and to draw each level.
 */
#include "game/screens/DataSetListLevel.h"

#include <algorithm>
#include <cmath>

#include "game/screens/IndexUI.h"
#include "game/services/GameConfig.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/Settings.h"
#include "platform/engine/Transform.h"

namespace Brenso::Game::Screens {

BRENSO_REGISTER_COMPONENT(DataSetListLevel)

void DataSetListLevel::Describe(Engine::FieldSet<DataSetListLevel>& f)
{
    DescribeGrid(f);
    f.Field("currentPosition", &DataSetListLevel::currentPosition)
        .Field("showCommingSoon", &DataSetListLevel::showCommingSoon)
        .Field("templateCommingSoon", &DataSetListLevel::templateCommingSoon);
}

void DataSetListLevel::Init()
{
    // Has to come before refreshData, since the page choice and the items depend on it.
    currentPosition = Manager::GameConfig::StoredProgress();
    refreshData(Manager::GameConfig::MAX_LEVEL);
}

int DataSetListLevel::OpeningPage(int)
{
    Utils::PagedScrollArea& area = *scrollView;
    // Moved under the scrolled content, so the local position set in DrawExtras counts from that
    // content.
    if (showCommingSoon)
        if (Engine::GameObject* soon = templateCommingSoon.Get())
            if (Engine::GameObject* content = area.contentContainer.Get())
                soon->GetTransform().SetParent(&content->GetTransform(), false);
    // The page size is kept at 1 or more, so a grid that reports no items per page still passes a
    // usable number.
    const int start = UnlockedLevelPage(currentPosition, std::max(1, ItemsPerPage()));
    OpenOnPage(start);
    return start;
}

void DataSetListLevel::DrawExtras(int)
{
    Engine::GameObject* soon = templateCommingSoon.Get();
    if (!soon || !showCommingSoon || !scrollView)
        return;
    const Engine::Vector2 frame = FrameSize();
    // Centres the object on one frame of the last page. With a frame of 200 by 100, a visible
    // length of 800 and 4 pages, x is 100 + 800 * 3 = 2500 and y is -50.
    const Engine::Vector3 at{frame.x * 0.5f + scrollView->VisibleAreaLength() * static_cast<float>(PageCount() - 1),
                             -frame.y * 0.5f, 0.0f};
    soon->GetTransform().SetLocalPosition(at);
    Engine::Log::Info("templateCommingSoon: (" + std::to_string(at.x) + ", " + std::to_string(at.y) + ", 0)");
}

void DataSetListLevel::FillItem(Engine::GameObject& item, int position)
{
    if (IndexUI* view = item.GetComponent<IndexUI>())
        view->ShowLevel(position, currentPosition);
}

} // namespace Brenso::Game::Screens
