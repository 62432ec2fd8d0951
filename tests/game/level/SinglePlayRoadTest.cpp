// The road a player walks in single play, from the entry scene: the menu, the level pages, a
// click on level 1 that opens the level through the offline room, and the HUD's leave button that
// fades back to the main menu and leaves the room service.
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
#include "game/services/GameConfig.h"
#include "platform/engine/Settings.h"
#include "platform/rooms/RoomClient.h"
#include "tests/game/screens/FrontDoorFixture.h"

namespace Brenso::Game::Level {
namespace {

// Adds nothing to the shared fixture; it only gives these tests a suite name of their own.
class SinglePlayRoadTest : public Screens::Testing::FrontDoorFixture {};

TEST_F(SinglePlayRoadTest, MenuToLevelOneAndBackThroughTheLeaveButton)
{
    ASSERT_TRUE(EntryScene::Open());
    ASSERT_TRUE(FramesUntil([] { return SceneShown("NewMain"); }, 15.0f));
    Screens::MainInitialization::Instance()->OnSingleplayerClick();
    ASSERT_TRUE(FramesUntil([] { return SceneShown("Singleplayer"); }, 5.0f));

    auto* grid = Engine::GameObject::Find("LevelPages")->GetComponent<Screens::DataSetListLevel>();
    Toolkit::TouchItem* first = nullptr;
    // The grid's cached views can be null or inactive, so both are ruled out before the position
    // is read. Position 0 is the first level.
    for (const auto& view : grid->cachedViews)
        if (view && view->ActiveSelf() && view->GetComponent<Screens::IndexUI>()->position == 0)
            first = view->GetComponent<Toolkit::TouchItem>();
    ASSERT_NE(first, nullptr);
    // Fires the item's own click event, so the handlers the grid attached do the work and the test
    // does not open the level itself.
    first->OnClick.Invoke(first);
    // Waits for the scene and the level object together, because the next line reads the level
    // through its instance.
    ASSERT_TRUE(
        FramesUntil([] { return Engine::SceneManager::ActiveSceneName() == "Level" && LevelBase::Instance(); }, 5.0f));
    // Level ids count from 0, so level 1 has id 0.
    EXPECT_EQ(LevelBase::Instance()->levelId, 0);
    Rooms::RoomClient& service = Manager::RoomService::Client();
    ASSERT_TRUE(service.InRoom());
    // The condition never holds, so this simply lets a full second of play pass before leaving.
    // Its result is ignored for that reason.
    FramesUntil([] { return false; }, 1.0f);

    ASSERT_NE(Screens::CameraUI::Instance(), nullptr);
    Screens::CameraUI::Instance()->OnBtnLeaveRoomClick();
    ASSERT_TRUE(FramesUntil([] { return SceneShown("NewMain"); }, 5.0f)) << "leaving the level led nowhere";
    EXPECT_TRUE(Logged("OnLeftRoom"));
    EXPECT_FALSE(service.InRoom());
    // Goes further than being out of the room: the connection itself must be closed too.
    EXPECT_FALSE(service.IsConnected()) << "single play leaves the room service with the level";
}

TEST_F(SinglePlayRoadTest, AChatLineInSinglePlayCarriesTheAliasOrTheSteeredCharacter)
{
    struct Case {
        std::string alias, line;
    };
    // With an alias, the line starts with it. With an empty one, the steered character's name
    // takes its place, which at the start of single play is Emberkid.
    for (const Case& c : {Case{"Mira", "Mira: hello\n"}, Case{"", "Emberkid: hello\n"}}) {
        // Set before the level begins, and for the second case too, where the empty alias replaces
        // the one left by the first.
        Engine::Settings::SetString(Manager::GameConfig::USER_ALIAS, c.alias);
        Runner::GameOptions options;
        options.playLevel = 1;
        const std::optional<std::string> error = Runner::GameStart::Begin(options);
        ASSERT_FALSE(error) << *error;
        // Waits for placement, not just for the level object, so that the HUD is used in a level
        // that is ready to play.
        ASSERT_TRUE(FramesUntil([] { return LevelBase::Instance() && LevelBase::Instance()->isPlaced; }, 10.0f));
        Screens::CameraUI* hud = Screens::CameraUI::Instance();
        ASSERT_NE(hud, nullptr);
        hud->HandleEnterNewMessage("hello");
        // Stops the test before Peek is called on an empty stack.
        ASSERT_GT(hud->stackMsg.Count(), 0);
        EXPECT_EQ(hud->stackMsg.Peek(), c.line) << "alias \"" << c.alias << "\"";
        Manager::RoomService::Client().LeaveRoom();
        // The old level has to be gone before the next case, or its isPlaced would satisfy that
        // case's wait at once.
        FramesUntil([] { return !LevelBase::Instance(); }, 5.0f);
    }
}

} // namespace
} // namespace Brenso::Game::Level
