// Free gold and the shop opened from the main menu: a watched video is counted once, whoever
// listens, and the menu keeps its record when the shop closes.
#include <string>

#include "game/screens/MainInitialization.h"
#include "game/screens/ShoppingDialog.h"
#include "game/services/AdsManager.h"
#include "game/services/User.h"
#include "tests/game/screens/FrontDoorFixture.h"

namespace Brenso::Game::Screens {
namespace {

class ShopAndRewardTest : public Testing::FrontDoorFixture {
protected:
    void SetUp() override
    {
        FrontDoorFixture::SetUp();
        ASSERT_TRUE(StartGameToMenu());
        menu = MainInitialization::Instance();
        shop = ShoppingDialog::Instance();
        ASSERT_NE(shop, nullptr);
        ASSERT_TRUE(FramesUntil([this] { return menu->user.has_value(); }, 5.0f));
    }

    // The network grants a video's reward, as after a watched video.
    void Reward(double amount)
    {
        Manager::AdsManager::ServiceVideo().OnAdRewarded.Raise(Ads::Reward{"coins", amount});
        FramesUntil([] { return false; }, 0.2f);
    }

    MainInitialization* menu = nullptr;
    ShoppingDialog* shop = nullptr;
};

TEST_F(ShopAndRewardTest, MenuCountsAVideoOnceAndRoundsHalvesToEven)
{
    EXPECT_TRUE(menu->IsRewardHooked());
    Reward(10.5);
    EXPECT_EQ(menu->user->gold, 110);
    EXPECT_EQ(menu->txtGold->text, "110");
}

TEST_F(ShopAndRewardTest, VideoWatchedInTheShopFromTheMenuCountsOnceAndStaysWithTheMenu)
{
    menu->OnShopClick();
    ASSERT_TRUE(shop->GetGameObject().ActiveSelf());
    EXPECT_FALSE(menu->IsRewardHooked()) << "both would count the video";
    // Shown again while open: still one hook.
    shop->ShowDialog();
    Reward(25);
    EXPECT_EQ(shop->user->gold, 125);
    EXPECT_EQ(menu->txtGold->text, "125") << "the shop writes the opener's label";

    shop->OnDismissClick();
    EXPECT_FALSE(shop->GetGameObject().ActiveSelf());
    EXPECT_EQ(menu->user->gold, 125);
    EXPECT_TRUE(menu->IsRewardHooked());
    EXPECT_FALSE(shop->OnHide) << "the opener's actions are cleared on close";
    Reward(5);
    EXPECT_EQ(menu->user->gold, 130);
}

TEST_F(ShopAndRewardTest, ShopOpensOnTheGoldTabAndTheSkipTabHidesFreeGold)
{
    menu->OnBuyGoldClick();
    ASSERT_NE(shop->groupTabs.Get(), nullptr);
    EXPECT_EQ(shop->groupTabs->SelectedIndex(), ShoppingDialog::GoldTab);
    EXPECT_TRUE(shop->contentShopGold->ActiveSelf());
    EXPECT_TRUE(shop->btnFreeGold->ActiveSelf());
    shop->groupTabs->SetSelectedIndex(ShoppingDialog::SkipTab);
    EXPECT_TRUE(shop->contenShopSkip->ActiveSelf());
    EXPECT_FALSE(shop->contentShopGold->ActiveSelf());
    EXPECT_FALSE(shop->btnFreeGold->ActiveSelf());
}

TEST_F(ShopAndRewardTest, ClosingAShopThatReadNoRecordLeavesTheMenuItsOwn)
{
    const Manager::User own = *menu->user;
    // The menu's read has not come back when the shop opens; the shop finds no record for it.
    menu->user.reset();
    menu->OnShopClick();
    menu->user = own;
    shop->user.reset();
    shop->OnDismissClick();
    ASSERT_TRUE(menu->user.has_value()) << "closing the shop took the menu's record away";
    EXPECT_EQ(menu->user->gold, own.gold);
}

TEST_F(ShopAndRewardTest, RewardWithoutARecordAddsAndWritesNothing)
{
    menu->user.reset();
    const std::string shown = menu->txtGold->text;
    Reward(40);
    EXPECT_FALSE(menu->user.has_value());
    EXPECT_EQ(menu->txtGold->text, shown);
}

} // namespace
} // namespace Brenso::Game::Screens
