// Where the HUD puts what a first player reads: the guide's pages inside their panel with the shown
// page's tab marked, the switch hint beside the switch it points at, the keys that close the guide,
// and the on-screen controls that show only while the player plays by touch.
#include "ScreensFixture.h"

#include <filesystem>
#include <functional>

#include "game/screens/LabelText.h"
#include "game/services/GameConfig.h"
#include "platform/json/JsonDocument.h"
#include "platform/engine/Rect.h"
#include "platform/toolkit/InputManager.h"
#include "platform/toolkit/SlicedSprite.h"
#include "platform/toolkit/Sprite.h"
#include "platform/toolkit/TextMesh.h"
#include "platform/touch/TouchToggle.h"

namespace Brenso::Game::Screens::Testing {
namespace {

// The tests build a HUD with the fixture's MakeHud, drive it through HUD calls or events put into
// the InputManager, and mostly run a frame before reading the result. Objects are looked up by
// name below CameraUI's transform, so renaming a HUD object breaks these tests even when the
// picture stays the same. Placement is judged from world rectangles whose y grows upward, and
// visibility from the active state in the hierarchy. The helpers keep no state, so order matters
// only within a test, where several loops reuse one HUD and start from what the previous round
// left.
class HudLayoutTest : public ScreensFixture {
protected:
    // An object of the HUD by name, shown or not.
    static Engine::GameObject& Named(const char* name)
    {
        Engine::GameObject* found = nullptr;
        // A std::function because the lambda calls itself. The walk is depth first and stops
        // descending once something is found, so of two objects with the same name the first one
        // met wins.
        const std::function<void(Engine::Transform&)> search = [&](Engine::Transform& at) {
            if (at.GetGameObject().Name() == name)
                found = &at.GetGameObject();
            for (Engine::Transform* child : at.Children())
                if (!found)
                    search(*child);
        };
        search(CameraUI::Instance()->GetGameObject().GetTransform());
        // The ASSERT macros of gtest need a void function, so a miss is recorded with EXPECT here.
        // Callers must pass a name the HUD really has.
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    // Takes the parents into account: an object whose own flag is on still counts as hidden below
    // an inactive parent.
    static bool Visible(const char* name) { return Named(name).ActiveInHierarchy(); }
    // Edges are inclusive and there is no tolerance: a rectangle that touches the outer edge is
    // inside, one that passes it by any amount is not.
    static bool Inside(const Engine::Rect& inner, const Engine::Rect& outer)
    {
        return inner.x >= outer.x && inner.XMax() <= outer.XMax() && inner.y >= outer.y && inner.YMax() <= outer.YMax();
    }
};

TEST_F(HudLayoutTest, EachGuidePageLiesInsideThePanelAndOnlyItsTabIsMarked)
{
    CameraUI& hud = MakeHud();
    Frames(1);
    const int pages = static_cast<int>(hud.tabsGuide->toggleBtns.size());
    // With a single page the loops over the other pages and over neighbouring tabs would check
    // nothing.
    ASSERT_GE(pages, 2);
    for (int page = 0; page < pages; ++page) {
        hud.ShowGuide(true, page);
        Frames(1);
        const Engine::Rect panel = hud.holderGuide->GetComponent<Toolkit::SlicedSprite>()->WorldBounds();
        const std::string shown = std::to_string(page);
        // Object names end in the page index: page 1 reads GuideText1, GuideTabOn1 and
        // GuideTabOff1.
        auto* text = Named(("GuideText" + shown).c_str()).GetComponent<Toolkit::TextMesh>();
        ASSERT_NE(text, nullptr) << "page " << page;
        EXPECT_FALSE(text->Text().empty()) << "page " << page;
        const Engine::Rect bounds = text->WorldBounds();
        EXPECT_TRUE(Inside(bounds, panel))
            << "page " << page << " text at x " << bounds.x << ".." << bounds.XMax() << ", y " << bounds.y << ".."
            << bounds.YMax() << " in a panel at " << panel.x << ".." << panel.XMax() << ", " << panel.y << ".."
            << panel.YMax();
        // Only the horizontal centre is held, within 0.05 units: a panel from -3 to 3 accepts a
        // text from -2 to 2.04, whose centre is 0.02.
        EXPECT_NEAR(bounds.x + bounds.width / 2, panel.x + panel.width / 2, 0.05f) << "page " << page;
        // The text stays clear of the tab row and of the close mark below it.
        const Engine::Rect tab = Named(("GuideTabOn" + shown).c_str()).GetComponent<Toolkit::Sprite>()->WorldBounds();
        EXPECT_GT(bounds.y, tab.YMax()) << "page " << page << " runs into the tabs";
        EXPECT_TRUE(Inside(tab, panel)) << "tab " << page;
        for (int other = 0; other < pages; ++other) {
            if (other == page)
                continue;
            const std::string hidden = std::to_string(other);
            // The marked and the plain face of a tab are two objects, and exactly one of them may
            // be active. With three pages and page 1 shown, tabs 0 and 2 must show their plain
            // face.
            EXPECT_FALSE(Visible(("GuideText" + hidden).c_str())) << "page " << other << " under page " << page;
            EXPECT_FALSE(Visible(("GuideTabOn" + hidden).c_str())) << other << " under page " << page;
            EXPECT_TRUE(Visible(("GuideTabOff" + hidden).c_str())) << other << " under page " << page;
        }
        // The shown page's tab wears the marked face, the other the plain one.
        EXPECT_TRUE(Visible(("GuideTabOn" + shown).c_str()));
        EXPECT_FALSE(Visible(("GuideTabOff" + shown).c_str()));
        // Swapping the active object marks nothing for the player if both faces use the same
        // picture.
        EXPECT_NE(Named(("GuideTabOn" + shown).c_str()).GetComponent<Toolkit::Sprite>()->spriteName,
                  Named(("GuideTabOff" + shown).c_str()).GetComponent<Toolkit::Sprite>()->spriteName);
    }
    // Neighbouring tabs do not overlap, so each can be pressed.
    for (int page = 1; page < pages; ++page) {
        const Engine::Rect left =
            Named(("GuideTabOff" + std::to_string(page - 1)).c_str()).GetComponent<Toolkit::Sprite>()->WorldBounds();
        const Engine::Rect right =
            Named(("GuideTabOff" + std::to_string(page)).c_str()).GetComponent<Toolkit::Sprite>()->WorldBounds();
        EXPECT_LE(left.XMax(), right.x) << "tabs " << page - 1 << " and " << page;
    }
}

// A level opens the guide on the page of the rule it brings; that page must exist, or the player
// sees an empty panel.
TEST_F(HudLayoutTest, EveryShippedLevelOpensAGuidePageThatExists)
{
    // The HUD is built only for its number of guide pages.
    CameraUI& hud = MakeHud();
    const int pages = static_cast<int>(hud.tabsGuide->toggleBtns.size());
    int levelsWithAPage = 0;
    for (int level = 1; level <= Manager::GameConfig::MAX_LEVEL; ++level) {
        const std::filesystem::path header =
            std::filesystem::path(BRENSO_SOURCE_DIR) / "assets/Text" / (std::to_string(level) + ".json");
        // A number without a file is a gap in the levels, not a failure.
        if (!std::filesystem::exists(header))
            continue;
        const int guide = Json::JsonDocument::ParseFile(header).GetInt("guide");
        // -1 stands for no page. With two pages -1, 0 and 1 pass, while 2 and -2 fail.
        EXPECT_TRUE(guide >= -1 && guide < pages) << "level " << level << " opens guide page " << guide;
        levelsWithAPage += guide >= 0 ? 1 : 0;
    }
    // Without this a wrong asset folder would skip every level and the test would pass having read
    // nothing.
    EXPECT_GT(levelsWithAPage, 1);
}

// The page that tells how to move names the keys on a desktop and the on-screen buttons on a
// touch screen, and either set of words fits the panel.
TEST_F(HudLayoutTest, TheGuideNamesTheKeysOnADesktopAndTheButtonsOnTouch)
{
    CameraUI& hud = MakeHud();
    ASSERT_FALSE(hud.keyboardGuideTexts.empty());
    // The two lists are paired by index: the loop below reads both at the same position.
    ASSERT_EQ(hud.keyboardGuideTexts.size(), hud.touchGuideTexts.size());
    Toolkit::InputManager* input = Toolkit::InputManager::Instance();
    // Opened once, before the modes change, so the words have to swap while the guide is already
    // on screen.
    hud.ShowGuide(true, 0);
    Frames(1);
    const Engine::Rect panel = hud.holderGuide->GetComponent<Toolkit::SlicedSprite>()->WorldBounds();
    struct Mode {
        const char* name;
        std::function<void()> use;
        bool touch;
        std::vector<const char*> words;
    };
    const Mode modes[] = {
        {"keyboard",
         [&] {
             input->MouseMove({10, 10});
         },
         false,
         {"A/D", "Space", "Tab"}},
        {"touch",
         [&] {
             input->PointerDown(3, {640, 360});
             input->PointerUp(3, {640, 360});
         },
         true,
         {"button", "switch"}},
    };
    for (const Mode& mode : modes) {
        mode.use();
        Frames(1);
        for (std::size_t i = 0; i < hud.keyboardGuideTexts.size(); ++i) {
            const CameraUI::ObjectRef& shown = mode.touch ? hud.touchGuideTexts[i] : hud.keyboardGuideTexts[i];
            const CameraUI::ObjectRef& hidden = mode.touch ? hud.keyboardGuideTexts[i] : hud.touchGuideTexts[i];
            ASSERT_TRUE(shown.Get() && hidden.Get()) << mode.name;
            EXPECT_TRUE(shown->ActiveSelf()) << mode.name;
            EXPECT_FALSE(hidden->ActiveSelf()) << mode.name;
            auto* text = shown->GetComponent<Toolkit::TextMesh>();
            EXPECT_TRUE(Inside(text->WorldBounds(), panel)) << mode.name;
            // The expected words are looked for in the first text only; later ones are checked for
            // visibility and fit.
            if (i != 0)
                continue;
            for (const char* word : mode.words)
                EXPECT_NE(text->Text().find(word), std::string::npos) << mode.name << " words lack " << word;
        }
        // Checked in both modes, also while the desktop text is hidden.
        EXPECT_EQ(LabelText(hud.keyboardGuideTexts[0]).find("button"), std::string::npos)
            << "the desktop words speak of buttons";
    }
}

TEST_F(HudLayoutTest, EnterSpaceOrEscapeClosesTheGuide)
{
    CameraUI& hud = MakeHud();
    Frames(1);
    Toolkit::InputManager* input = Toolkit::InputManager::Instance();
    ASSERT_NE(input, nullptr);
    // Enter arrives as a newline and Escape as character 27. The guide is opened again for each
    // key because the key before has closed it.
    for (const char* key : {"\n", " ", "\x1b"}) {
        hud.ShowGuide(true, 0);
        // The "x" goes first to show that the guide closes on the listed keys and not on just any
        // typed text.
        input->TypeText("x");
        Frames(1);
        EXPECT_TRUE(Shown(hud.holderGuide)) << "another key leaves the guide up";
        input->TypeText(key);
        Frames(1);
        EXPECT_FALSE(Shown(hud.holderGuide)) << static_cast<int>(key[0]);
        EXPECT_TRUE(ControlsOn());
    }
}

TEST_F(HudLayoutTest, TheSwitchHintPointsDownAtTheSwitchAndNamesTheKeyOnADesktop)
{
    CameraUI& hud = MakeHud();
    Frames(1);
    hud.ShowGuide(true, 0);
    // Closing the guide is what brings up the switch hint, so the test goes through the button
    // instead of showing the hint itself.
    hud.OnBtnGuideClick(); // level 1 in single play
    Frames(1);
    ASSERT_TRUE(Shown(hud.holderSwitchGuide));
    const Engine::Rect target = Named("switchButton").GetComponent<Toolkit::Sprite>()->WorldBounds();
    const Engine::Rect arrow = Named("SwitchHintArrow").GetComponent<Toolkit::Sprite>()->WorldBounds();
    const float arrowCentre = arrow.x + arrow.width / 2;
    EXPECT_GT(arrowCentre, target.x);
    EXPECT_LT(arrowCentre, target.XMax()) << "the arrow stands over the switch";
    // Together with the next check this leaves a narrow band: with the switch's top at 2.0 the
    // arrow's lower edge must lie from 1.95 up to, but not including, 2.5.
    EXPECT_GE(arrow.y, target.YMax() - 0.05f);
    EXPECT_LT(arrow.y, target.YMax() + 0.5f) << "just above it";
    EXPECT_EQ(Named("SwitchHintArrow").GetComponent<Toolkit::Sprite>()->spriteName, "IconArrowDown");
    auto* words = Named("SwitchHintText").GetComponent<Toolkit::TextMesh>();
    // No touch has been fed in this test, so the keyboard wording is expected, word for word.
    EXPECT_EQ(words->Text(), "Press Tab to switch character");
    EXPECT_LE(words->WorldBounds().XMax(), arrow.x + 0.05f) << "the words stand left of the arrow";
}

TEST_F(HudLayoutTest, OnScreenControlsShowOnlyWhileThePlayerTouchesTheScreen)
{
    CameraUI& hud = MakeHud();
    Frames(1);
    // Puts the switch hint up directly, so its wording can be compared after every step.
    hud.ShowGuideSwitchPlayer(true);
    Toolkit::InputManager* input = Toolkit::InputManager::Instance();
    struct Step {
        const char* what;
        std::function<void()> act;
        bool touch;
    };
    // The steps share one HUD and each expects the opposite of the one before, so their order
    // matters. Pointers 3 and 4 act as fingers, pointer 0 as the mouse.
    const Step steps[] = {
        {"a desktop starts with the keyboard", [] {}, false},
        {"a finger on the screen",
         [&] {
             input->PointerDown(3, {640, 360});
             // The finger is lifted before the frame runs: touch mode must outlast the touch
             // itself and end only with mouse input.
             input->PointerUp(3, {640, 360});
         },
         true},
        {"the mouse moves",
         [&] {
             input->MouseMove({10, 10});
         },
         false},
        {"another finger",
         [&] {
             input->PointerDown(4, {20, 20});
             input->PointerUp(4, {20, 20});
         },
         true},
        {"a mouse click",
         [&] {
             input->PointerDown(0, {20, 20});
             input->PointerUp(0, {20, 20});
         },
         false},
    };
    for (const Step& step : steps) {
        step.act();
        Frames(1);
        for (const char* control : {"DPad", "jumpButton", "switchButton"})
            EXPECT_EQ(Visible(control), step.touch) << control << " after " << step.what;
        // The expected words come from CameraUI's own function, so this proves that the label
        // follows the mode, not what it says.
        EXPECT_EQ(Named("SwitchHintText").GetComponent<Toolkit::TextMesh>()->Text(),
                  CameraUI::SwitchHintText(step.touch))
            << step.what;
    }
}

TEST_F(HudLayoutTest, OnScreenControlsStandAsideWhileAPanelIsUp)
{
    CameraUI& hud = MakeHud();
    EnterRoom();
    Toolkit::InputManager* input = Toolkit::InputManager::Instance();
    // Touch mode comes first: with the keyboard the controls are hidden anyway, and the checks
    // under each panel would prove nothing.
    input->PointerDown(3, {640, 360});
    input->PointerUp(3, {640, 360});
    Frames(1);
    // True only when all three controls are shown. One or two of them record a failure and give
    // false, so a half-hidden set cannot pass as hidden.
    const auto controlsShown = [&](const char* when) {
        int shown = 0;
        for (const char* control : {"DPad", "jumpButton", "switchButton"})
            shown += Visible(control) ? 1 : 0;
        EXPECT_TRUE(shown == 0 || shown == 3) << "some controls shown, some not, " << when;
        return shown == 3;
    };
    ASSERT_TRUE(controlsShown("playing by touch"));
    struct Panel {
        const char* name;
        std::function<void()> open, close;
    };
    const Panel panels[] = {
        {"pause menu", [&] { hud.OnBtnPauseClick(); }, [&] { hud.OnBtnContinueClick(); }},
        {"guide", [&] { hud.ShowGuide(true, 1); }, [&] { hud.OnBtnGuideClick(); }},
        {"chat entry", [&] { hud.OnBtnChatClick(); }, [&] { hud.holderChat->GetGameObject().SetActive(false); }},
        {"desync notice", [&] { CameraUI::Show(hud.holderDesync, true); },
         [&] { CameraUI::Show(hud.holderDesync, false); }},
        {"result panel", [&] { hud.ShowGameOver(true, "Congratulations", "You finish this level", ""); },
         [&] { hud.ShowGameOver(false, "", "", ""); }},
    };
    // The panels follow each other on the same HUD, so the check after closing one is also the
    // starting point for the next.
    for (const Panel& panel : panels) {
        panel.open();
        Frames(1);
        EXPECT_FALSE(controlsShown(panel.name)) << "drawn over the " << panel.name;
        panel.close();
        Frames(1);
        EXPECT_TRUE(controlsShown(panel.name)) << "back after the " << panel.name;
    }
}

// On is the fire character steered (the level's toggle hook), off the water character.
TEST_F(HudLayoutTest, TheSwitchShowsTheSteeredCharacter)
{
    MakeHud();
    Frames(1);
    Engine::GameObject& button = Named("switchButton");
    auto* toggle = button.GetComponent<Touch::TouchToggle>();
    auto* sprite = button.GetComponent<Toolkit::Sprite>();
    ASSERT_TRUE(toggle && sprite);
    // A missing sprite gives an empty name, which fails the comparison with a readable message
    // instead of ending the run.
    const auto shown = [&] { return sprite->CurrentSprite() ? sprite->CurrentSprite()->name : std::string(); };
    EXPECT_EQ(shown(), "SwitchFire");
    // Off comes first because the switch starts on; this way both calls really change it. No frame
    // runs in between, so the look must change within SetOn.
    for (const auto& [on, look] : {std::pair{false, "SwitchWater"}, std::pair{true, "SwitchFire"}}) {
        toggle->SetOn(on);
        EXPECT_EQ(shown(), look) << "on: " << on;
    }
    // Off is the state that differs from the starting look, so a switch that fell back to
    // SwitchFire when activated again would be noticed.
    toggle->SetOn(false);
    button.SetActive(false);
    button.SetActive(true);
    EXPECT_EQ(shown(), "SwitchWater") << "shown again, it keeps the steered character's look";
}

} // namespace
} // namespace Brenso::Game::Screens::Testing
