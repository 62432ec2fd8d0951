// Leaving a single-play level from the HUD: whatever the player pressed before, the leave button
// of the panel on screen takes the game back to the main menu, and no order of pause, leave,
// continue and restart strands the HUD without a way on.
#include <optional>

#include "game/level/EntryScene.h"
#include "game/level/LevelBase.h"
#include "game/rooms/RoomService.h"
#include "game/runner/GameOptions.h"
#include "game/runner/GameStart.h"
#include "game/screens/CameraUI.h"
#include "game/screens/DataSetListLevel.h"
#include "game/screens/IndexUI.h"
#include "game/screens/MainInitialization.h"
#include "platform/rooms/RoomClient.h"
#include "platform/toolkit/TouchItem.h"
#include "tests/game/screens/FrontDoorFixture.h"

namespace Brenso::Game::Level {
namespace {

struct LeaveCase {
    const char* name;
    bool fromMenu;                    // through the menu and the level pages, else straight in
    std::vector<const char*> presses; // HUD buttons, pressed in order as a touch would
};

class LevelLeaveTest : public Screens::Testing::FrontDoorFixture, public ::testing::WithParamInterface<LeaveCase> {
protected:
    static bool OpenLevelOne()
    {
        if (!EntryScene::Open() || !FramesUntil([] { return SceneShown("NewMain"); }, 15.0f))
            return false;
        Screens::MainInitialization::Instance()->OnSingleplayerClick();
        if (!FramesUntil([] { return SceneShown("Singleplayer"); }, 5.0f))
            return false;
        auto* grid = Engine::GameObject::Find("LevelPages")->GetComponent<Screens::DataSetListLevel>();
        for (const auto& view : grid->cachedViews)
            if (view && view->ActiveSelf() && view->GetComponent<Screens::IndexUI>()->position == 0) {
                auto* item = view->GetComponent<Toolkit::TouchItem>();
                item->OnClick.Invoke(item);
            }
        return FramesUntil([] { return LevelBase::Instance() && LevelBase::Instance()->isPlaced; }, 10.0f);
    }

    // Presses a shown HUD button; false when it is missing or hidden.
    static bool Press(const std::string& name)
    {
        Engine::GameObject* button = Engine::GameObject::Find(name);
        if (!button || !button->ActiveInHierarchy())
            return false;
        auto* item = button->GetComponent<Toolkit::TouchItem>();
        if (!item)
            return false;
        Toolkit::TouchInfo touch;
        item->Press(touch);
        item->Release(touch, true);
        return true;
    }
};

TEST_P(LevelLeaveTest, TheLeaveButtonOnScreenReachesTheMainMenu)
{
    const LeaveCase& test = GetParam();
    if (test.fromMenu) {
        ASSERT_TRUE(OpenLevelOne());
    } else {
        // As --play-level in a window opens it.
        Runner::GameOptions options;
        options.playLevel = 1;
        const std::optional<std::string> error = Runner::GameStart::Begin(options);
        ASSERT_FALSE(error) << *error;
        ASSERT_TRUE(FramesUntil([] { return LevelBase::Instance() && LevelBase::Instance()->isPlaced; }, 10.0f));
    }
    Screens::CameraUI* hud = Screens::CameraUI::Instance();
    ASSERT_NE(hud, nullptr);
    hud->OnBtnGuideClick();
    // Buttons the earlier presses took off the screen cannot be pressed, as for a player.
    for (const char* press : test.presses) {
        Press(press);
        FramesUntil([] { return false; }, 0.3f);
    }
    FramesUntil([] { return SceneShown("NewMain") || (LevelBase::Instance() && LevelBase::Instance()->isEnded); },
                5.0f);
    if (!SceneShown("NewMain")) {
        ASSERT_TRUE(Press("btnLeave") || Press("btnBackInGameOver") || Press("btnDesyncBack"))
            << "no leave button is on screen";
    }
    ASSERT_TRUE(FramesUntil([] { return SceneShown("NewMain"); }, 15.0f)) << "leaving the level led nowhere";
    EXPECT_TRUE(Logged("OnLeftRoom"));
    EXPECT_FALSE(Manager::RoomService::Client().IsConnected()) << "single play leaves the room service with the level";
}

const std::vector<const char*> PauseLeave = {"btnPause", "btnLeave"};
const std::vector<const char*> LeaveThenRestart = {"btnPause", "btnLeave", "btnContinue", "btnPauseRestart"};
const std::vector<const char*> PauseRestart = {"btnPause", "btnPauseRestart"};
const std::vector<const char*> BackAndForth = {"btnPause", "btnContinue", "btnPause", "btnLeave", "btnLeave"};

INSTANTIATE_TEST_SUITE_P(Sequences, LevelLeaveTest,
                         ::testing::Values(LeaveCase{"PauseLeave", true, PauseLeave},
                                           LeaveCase{"DirectPauseLeave", false, PauseLeave},
                                           LeaveCase{"DirectLeaveThenRestart", false, LeaveThenRestart},
                                           LeaveCase{"DirectRestartThenResultPanel", false, PauseRestart},
                                           LeaveCase{"DirectBackAndForth", false, BackAndForth}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace Brenso::Game::Level
