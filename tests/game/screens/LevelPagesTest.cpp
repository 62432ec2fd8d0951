// The level pages of single play: the page the grid opens on, locked and hidden items, the pool
// that serves every page, and a click on a level that starts it through the offline room.
#include <string>
#include <vector>

#include "game/screens/DataSetListLevel.h"
#include "game/screens/IndexUI.h"
#include "game/screens/SingleplayerInitialization.h"
#include "game/services/GameConfig.h"
#include "platform/engine/Settings.h"
#include "platform/rooms/RoomClient.h"
#include "tests/game/screens/FrontDoorFixture.h"

namespace Brenso::Game::Screens {
namespace {

// Checks the level grid in the real Singleplayer scene, reached through the entry scene and the
// menu. OpenPages stores the progress before that scene loads, because the grid picks its opening
// page and locks from it. The tests then read the pooled item views through ShownItems and Item,
// which work on zero-based level positions, and compare them with the grid's own sizes. The last
// test follows a click from an item through to the offline room and the Level scene.
class LevelPagesTest : public Testing::FrontDoorFixture {
protected:
    // The entry scene's services, then the level pages with this stored progress.
    DataSetListLevel& OpenPages(int progress)
    {
        EXPECT_TRUE(StartGameToMenu());
        Engine::Settings::SetInt(Manager::GameConfig::BREAKED_LEVEL_KEY, progress);
        EXPECT_TRUE(Engine::SceneManager::LoadSceneNow("Singleplayer"));
        Frames(3);
        auto* grid = Engine::GameObject::Find("LevelPages")->GetComponent<DataSetListLevel>();
        EXPECT_NE(grid, nullptr);
        return *grid;
    }

    // The pooled items now showing a level, by level index.
    static std::vector<IndexUI*> ShownItems(const DataSetListLevel& grid)
    {
        std::vector<IndexUI*> shown;
        // Pool entries may be empty or switched off; leaving those out means that a level absent
        // from the list is not drawn.
        for (const auto& view : grid.cachedViews)
            if (view && view->ActiveSelf())
                shown.push_back(view->GetComponent<IndexUI>());
        return shown;
    }
    // Null when no active item shows that level, which callers use to tell that it is not drawn.
    static IndexUI* Item(const DataSetListLevel& grid, int position)
    {
        for (IndexUI* item : ShownItems(grid))
            if (item->position == position)
                return item;
        return nullptr;
    }
};

TEST_F(LevelPagesTest, GridOpensOnThePageBeforeAnUnlockedLevelThatStartsAPage)
{
    struct Case {
        int progress, page;
    };
    // With 8 items a page, level 8 is the first on page 1, yet progress 8 still opens page 0;
    // progress 9 is the first to open page 1.
    for (const Case c : {Case{0, 0}, Case{8, 0}, Case{9, 1}}) {
        SCOPED_TRACE("progress " + std::to_string(c.progress));
        // Restarts the game for each case. The first TearDown pairs with the SetUp the test
        // framework already ran, and its closing TearDown pairs with the last SetUp here.
        TearDown();
        SetUp();
        DataSetListLevel& grid = OpenPages(c.progress);
        ASSERT_EQ(grid.ItemsPerPage(), 8);
        EXPECT_EQ(grid.scrollView->CurrentIndex(), c.page);
        // The content moves left by one visible width per page, so page 1 puts it at minus one
        // width.
        EXPECT_FLOAT_EQ(grid.scrollView->contentContainer->GetTransform().LocalPosition().x,
                        -c.page * grid.scrollView->VisibleAreaLength());
        // At progress 8 the unlocked level lies on the page after the open one, so the
        // neighbouring page must be filled as well.
        ASSERT_NE(Item(grid, c.progress), nullptr) << "the unlocked level is not among the drawn pages";
        EXPECT_TRUE(Item(grid, c.progress)->activeObject->ActiveSelf());
        // The next level may lie outside the drawn pages, in which case there is no lock to check.
        if (IndexUI* next = Item(grid, c.progress + 1)) {
            EXPECT_TRUE(next->deactiveObject->ActiveSelf()) << "the level after the unlocked one is locked";
        }
    }
}

TEST_F(LevelPagesTest, LastPageHidesItemsPastTheTwentiethLevelAndTheComingSoonPageFollows)
{
    // Positions count from zero, so 19 is the twentieth and last level.
    DataSetListLevel& grid = OpenPages(19);
    // 20 levels at 8 a page: three pages, and the coming-soon page.
    EXPECT_EQ(grid.PageCount(), 4);
    EXPECT_EQ(grid.cachedIndicatorViews.size(), 4u);
    // The third page has slots for positions 16 to 23, but levels exist only up to 19; the other
    // four must be hidden.
    grid.drawDataAt(2);
    int highest = -1;
    for (IndexUI* item : ShownItems(grid))
        highest = std::max(highest, item->position);
    EXPECT_EQ(highest, 19);
    // Three pages of 8 items, whatever number of them is active.
    EXPECT_EQ(grid.cachedViews.size(), 24u) << "the pool is three pages of items";
    EXPECT_EQ(Item(grid, 19)->textMesh->text, "20");
    const float page = grid.scrollView->VisibleAreaLength();
    const Engine::Vector3 soon = grid.templateCommingSoon->GetTransform().LocalPosition();
    // The template sits by its centre: half a frame in, then three page widths along, which is
    // page index 3. Its y is negative because the content runs down from the top.
    EXPECT_FLOAT_EQ(soon.x, grid.FrameSize().x * 0.5f + page * 3);
    EXPECT_FLOAT_EQ(soon.y, -grid.FrameSize().y * 0.5f);
}

TEST_F(LevelPagesTest, ItemsFillAPageColumnByColumnCentredInTheFrame)
{
    DataSetListLevel& grid = OpenPages(0);
    // Positions 0, 1 and 2 are enough to show the order: two items fill a column, then the next
    // column starts to the right.
    const Engine::Vector3 first = Item(grid, 0)->GetTransform().LocalPosition();
    const Engine::Vector3 second = Item(grid, 1)->GetTransform().LocalPosition();
    const Engine::Vector3 third = Item(grid, 2)->GetTransform().LocalPosition();
    EXPECT_FLOAT_EQ(second.x, first.x) << "the second item sits under the first";
    EXPECT_FLOAT_EQ(second.y, first.y - grid.heightItem - grid.spacingColumn);
    EXPECT_FLOAT_EQ(third.x, first.x + grid.widthItem + grid.spacingRow);
    // Each item brings a gap with it and the last gap is taken off, so four items across have
    // three gaps between them.
    const float blockWidth = (grid.widthItem + grid.spacingRow) * grid.rowPerPage - grid.spacingRow;
    // An item's position is its centre, so half its width is subtracted to get the block's left
    // edge, which must leave half of the spare width.
    EXPECT_FLOAT_EQ(first.x - grid.widthItem / 2, (grid.FrameSize().x - blockWidth) / 2);
}

TEST_F(LevelPagesTest, ClickOnALockedLevelDoesNothingAndAnUnlockedOneStartsItOffline)
{
    // Progress 1 leaves levels 0 and 1 open and level 2 locked.
    DataSetListLevel& grid = OpenPages(1);
    auto* pages = Engine::GameObject::Find("Singleplayer")->GetComponent<SingleplayerInitialization>();
    ASSERT_NE(pages, nullptr);
    Rooms::RoomClient& service = Manager::RoomService::Client();
    ASSERT_TRUE(service.IsOfflineMode());

    pages->OnItemClick(Item(grid, 2)->GetGameObject().GetComponent<Toolkit::TouchItem>());
    // Gives a room made by mistake time to appear before its absence is checked.
    Frames(2);
    EXPECT_FALSE(service.InRoom()) << "a locked level made a room";

    // Raised through the item's own event, not by calling OnItemClick, so the link from item to
    // page is tested too.
    Item(grid, 1)->GetGameObject().GetComponent<Toolkit::TouchItem>()->OnClick.Invoke(
        Item(grid, 1)->GetGameObject().GetComponent<Toolkit::TouchItem>());
    ASSERT_TRUE(FramesUntil([] { return Engine::SceneManager::ActiveSceneName() == "Level"; }, 3.0f));
    ASSERT_TRUE(service.InRoom());
    EXPECT_EQ(service.CurrentRoom()->properties.at("l").AsInt(), 1);
    EXPECT_EQ(service.CurrentRoom()->properties.at("pl").AsBool(), true);
    EXPECT_EQ(service.CurrentRoom()->maxPlayers, 2);
}

} // namespace
} // namespace Brenso::Game::Screens
