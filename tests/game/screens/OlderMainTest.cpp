// The older main screen "Main": the page its level pages open on for the stored progress, which
// buttons are unlocked, the closer spacing on a 4:3 screen, and page arrows during a slide.
#include <string>
#include <vector>

#include "game/framework/TextMeshObserver.h"
#include "game/screens/MainArrangeLevel.h"
#include "game/screens/MainInitialize.h"
#include "game/screens/MainLevelClick.h"
#include "game/services/GameConfig.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Settings.h"
#include "platform/engine/Transform.h"
#include "tests/game/screens/ScreensFixture.h"

namespace Brenso::Game::Screens {
namespace {

// Loads the "Main" scene for a chosen stored progress, presses play and checks where the level
// pages, their buttons and the arrows stand. OpenPages does the shared part and hands back the
// screen with its pages already at rest. The tests then call the screen's click handlers and
// advance time with Frames, so final positions are read after enough frames for a slide to end. A
// test with several cases restarts the engine for each one by calling TearDown and SetUp itself.
class OlderMainTest : public Testing::ScreensFixture {
protected:
    // "Main" with this stored progress, its play button pressed and the pages open.
    MainInitialize& OpenPages(int unlocked)
    {
        // Written before the scene loads, so that the screen starts with this progress.
        Engine::Settings::SetInt(Manager::GameConfig::BREAKED_LEVEL_KEY, unlocked);
        EXPECT_TRUE(Engine::SceneManager::LoadSceneNow("Main"));
        Frames(2);
        auto* screen = Engine::GameObject::Find("Main")->GetComponent<MainInitialize>();
        EXPECT_NE(screen, nullptr);
        screen->OnPlayClick();
        // Forty frames of 1/60 s are about 0.67 s, enough for the opening slide to end; callers
        // take the positions they find as resting ones.
        Frames(40);
        return *screen;
    }

    // A locked button has no MainLevelClick, so counting that component counts the unlocked
    // levels. An empty entry counts as locked.
    static int UnlockedButtons(const MainArrangeLevel& pages)
    {
        int unlocked = 0;
        for (const auto& button : pages.activeButtonList)
            unlocked += button && button->GetComponent<MainLevelClick>() ? 1 : 0;
        return unlocked;
    }

    static float LocalX(const MainInOutAnimation* item) { return item->GetTransform().LocalPosition().x; }
};

TEST_F(OlderMainTest, PagesOpenOnThePageOfTheLastUnlockedLevel)
{
    struct Case {
        int unlocked, page, firstOnPage;
    };
    // Five levels share a page and progress 0 counts as 1, so the page is (unlocked - 1) / 5 in
    // whole numbers: 7 gives 6 / 5 = 1, whose first level is 1 * 5 + 1 = 6, while 5 still gives
    // page 0.
    for (const Case c : {Case{7, 1, 6}, Case{5, 0, 1}, Case{10, 1, 6}, Case{20, 3, 16}, Case{0, 0, 1}}) {
        SCOPED_TRACE("unlocked " + std::to_string(c.unlocked));
        // The fixture has already started an engine, so it is ended before the next one starts;
        // the last one is left to the test's own TearDown.
        TearDown();
        SetUp();
        MainInitialize& screen = OpenPages(c.unlocked);
        MainArrangeLevel& pages = *screen.levelHolder;
        EXPECT_TRUE(pages.GetGameObject().ActiveSelf());
        EXPECT_EQ(pages.currentPage, c.page);
        ASSERT_EQ(pages.activeButtonList.size(), 20u);
        EXPECT_EQ(UnlockedButtons(pages), std::max(c.unlocked, 1));
        // The first button of the open page sits at the left of the screen's middle, unscaled now.
        const Engine::GameObject& first = *pages.activeButtonList[static_cast<size_t>(c.firstOnPage - 1)];
        // Five buttons stand side by side with the third at 0, so the first is two spacings to the
        // left: -4.6 at a spacing of 2.3.
        EXPECT_FLOAT_EQ(first.GetTransform().LocalPosition().x, -2.0f * pages.distance);
        EXPECT_FLOAT_EQ(first.GetTransform().LocalScale().x, 1.0f);
        if (auto* label = first.GetComponentInChildren<Manager::TextMeshObserver>(true);
            label && c.firstOnPage <= std::max(c.unlocked, 1)) {
            EXPECT_EQ(label->text, std::to_string(c.firstOnPage));
        }
        // The marker stands under the open page's dot.
        EXPECT_FLOAT_EQ(pages.newCircle2->GetTransform().LocalPosition().x, static_cast<float>(c.page - 2));
    }
}

TEST_F(OlderMainTest, ButtonsStandCloserOnANarrowScreen)
{
    struct Case {
        int width, height;
        float distance;
    };
    for (const Case c : {Case{1024, 768, 4.0f}, Case{1280, 720, 2.3f}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        TearDown();
        // Changed between TearDown and SetUp, because SetUp copies the size into the engine's
        // options and a later change would not reach them.
        screenWidth = c.width;
        screenHeight = c.height;
        SetUp();
        MainArrangeLevel& pages = *OpenPages(1).levelHolder;
        EXPECT_FLOAT_EQ(pages.distance, c.distance);
        // The second button of five is one spacing left of the middle.
        EXPECT_FLOAT_EQ(pages.activeButtonList[1]->GetTransform().LocalPosition().x, -c.distance);
    }
}

TEST_F(OlderMainTest, APageArrowDuringASlideDoesNothing)
{
    // Progress 7 opens page 1, so start is the holder's place for page 1 and each page further
    // takes one page width off it.
    MainInitialize& screen = OpenPages(7);
    MainArrangeLevel& pages = *screen.levelHolder;
    const float start = pages.GetTransform().LocalPosition().x;
    const float page = MainArrangeLevel::PageWidth();
    ASSERT_GT(page, 0.0f);

    screen.OnNextPageClick();
    Frames(5);
    ASSERT_TRUE(pages.isAnimated);
    // Both presses fall inside the slide. The page number had already gone from 1 to 2 when the
    // slide began, and it must stay there.
    screen.OnNextPageClick();
    screen.OnPreviousPageClick();
    EXPECT_EQ(pages.currentPage, 2);
    Frames(40);
    EXPECT_FALSE(pages.isAnimated);
    EXPECT_NEAR(pages.GetTransform().LocalPosition().x, start - page, 1e-4f);

    // Past the last page the arrow is ignored, and the arrow that would lead there has left.
    for (int i = 0; i < 3; ++i) {
        // From page 2 the presses lead to 3 and 4, and the third finds no further page. The 40
        // frames let each slide end, since a press during one would be lost.
        screen.OnNextPageClick();
        Frames(40);
    }
    EXPECT_EQ(pages.currentPage, MainArrangeLevel::LastPage);
    EXPECT_NEAR(pages.GetTransform().LocalPosition().x, start - 3 * page, 1e-4f);
    // For an arrow initPosition is the hidden end of its slide; for the menu items it is their
    // place at home, with destinationPosition where they wait while the pages are open.
    EXPECT_FLOAT_EQ(LocalX(screen.nextPage.Get()), screen.nextPage->initPosition.x);
    EXPECT_FLOAT_EQ(LocalX(screen.backPage.Get()), screen.backPage->destinationPosition.x);
}

TEST_F(OlderMainTest, BackSlidesTheMenuHomeAndHidesThePages)
{
    MainInitialize& screen = OpenPages(3);
    for (const auto& item : screen.List)
        EXPECT_FLOAT_EQ(LocalX(item.Get()), item->destinationPosition.x) << item->GetGameObject().Name();
    screen.OnBackClick();
    Frames(40);
    for (const auto& item : screen.List)
        EXPECT_FLOAT_EQ(LocalX(item.Get()), item->initPosition.x) << item->GetGameObject().Name();
    EXPECT_FALSE(screen.levelHolder->GetGameObject().ActiveSelf());
    EXPECT_FALSE(screen.levelHolder->holderIndicator->ActiveSelf());
}

} // namespace
} // namespace Brenso::Game::Screens
