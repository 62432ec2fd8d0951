// The in-level HUD as the level runtime and the player drive it: counters, revive countdown,
// chat lines, connection marks, pause menu, guide, result panel and the restart countdown.
#include "ScreensFixture.h"

#include "game/services/GameConfig.h"
#include "game/services/SavoroX.h"
#include "platform/audio/AudioClip.h"

namespace Brenso::Game::Screens::Testing {
namespace {

using Engine::Ref;

// Builds a HUD with MakeHud, calls its setters and button handlers directly, and reads back label
// texts, shown panels and whether the touch controls are on. The fixture's level object works both
// ways: its ticks, levelId and ready flags feed the HUD, and what the HUD asks of the match is
// recorded in fields such as sent, actions and pauses. Several panels share the pause button and
// the controls, so many tests check who gives them back when panels overlap. Connection marks and
// the restart countdown move only as Frames runs, and the result panel needs EnterRoom first.
class CameraUITest : public ScreensFixture {};

TEST_F(CameraUITest, HeartsAndDiamondsShowTheirCounts)
{
    CameraUI& hud = MakeHud();
    struct Hearts {
        int lives;
        const char* shown;
    };
    // A count of -1 has its own text, while 0 is an ordinary count and is shown as such.
    for (const Hearts& c : {Hearts{-1, "-.-"}, Hearts{0, "0"}, Hearts{3, "3"}, Hearts{5, "5"}}) {
        hud.SetRedHeart(c.lives);
        hud.SetBlueHeart(c.lives);
        EXPECT_EQ(LabelText(hud.txtRedHeart), c.shown) << c.lives;
        EXPECT_EQ(LabelText(hud.txtBlueHeart), c.shown) << c.lives;
    }
    struct Diamonds {
        int collected, total;
        const char* shown;
    };
    for (const Diamonds& c : {Diamonds{2, 5, "2/5"}, Diamonds{0, 0, "0/0"}, Diamonds{12, 12, "12/12"}}) {
        hud.SetRedDiamond(c.collected, c.total);
        hud.SetBlueDiamond(c.collected, c.total);
        EXPECT_EQ(LabelText(hud.txtRedDiamond), c.shown);
        EXPECT_EQ(LabelText(hud.txtBlueDiamond), c.shown);
    }
    // The fire and the water counters are separate labels.
    hud.SetRedHeart(2);
    // Both labels got equal counts above, so only unequal ones can reveal a setter that writes to
    // the other label.
    hud.SetBlueHeart(-1);
    EXPECT_EQ(LabelText(hud.txtRedHeart), "2");
    EXPECT_EQ(LabelText(hud.txtBlueHeart), "-.-");
}

TEST_F(CameraUITest, SettersSkipMissingLabels)
{
    CameraUI& hud = MakeHud();
    hud.txtRedHeart = nullptr;
    hud.txtRevive = nullptr;
    hud.goFireChecked = nullptr;
    hud.SetRedHeart(2);
    hud.SetTextRevive(3);
    hud.CheckReadyFire(true);
    // With no text label to write to, the countdown panel must still be up.
    EXPECT_TRUE(Shown(hud.holderRevive));
}

TEST_F(CameraUITest, ReviveCountdownShowsTheSecondsOfEachTick)
{
    CameraUI& hud = MakeHud();
    // Seconds the revive step hands over while the countdown runs from tick 1 to 90.
    struct Tick {
        // timeCount only names a failing case; the HUD gets the seconds ready-made. They follow 3
        // - tick / 30 in whole numbers: tick 29 gives 3, tick 30 gives 2 and tick 90 gives 0.
        int timeCount;
        int seconds;
    };
    for (const Tick& t : {Tick{1, 3}, Tick{29, 3}, Tick{30, 2}, Tick{59, 2}, Tick{60, 1}, Tick{89, 1}, Tick{90, 0}}) {
        // Called again for each tick, so showing a panel that is already up must not disturb it.
        hud.ShowHolderRevive(true);
        hud.SetTextRevive(t.seconds);
        EXPECT_EQ(LabelText(hud.txtRevive), "Player will revive in " + std::to_string(t.seconds) + " ...")
            << t.timeCount;
        EXPECT_TRUE(Shown(hud.holderRevive));
        EXPECT_FALSE(Shown(hud.holderPause));
        EXPECT_FALSE(Shown(hud.holderGameOver));
    }
    hud.ShowHolderRevive(false);
    EXPECT_FALSE(Shown(hud.holderRevive));
    EXPECT_FALSE(hud.isShowRevive);
}

TEST_F(CameraUITest, PauseAndChatAreIgnoredWhileTheReviveCountdownIsUp)
{
    CameraUI& hud = MakeHud();
    hud.ShowHolderRevive(true);
    hud.OnBtnPauseClick();
    hud.OnBtnChatClick();
    EXPECT_FALSE(Shown(hud.holderPause));
    EXPECT_FALSE(hud.holderChat->GetGameObject().ActiveSelf());
    // Both clicks normally switch the controls off, so a handler that did so before noticing the
    // countdown would fail here.
    EXPECT_TRUE(ControlsOn());
}

TEST_F(CameraUITest, AfterAReviveThePauseButtonAndTheControlsComeBack)
{
    CameraUI& hud = MakeHud();
    // The player had the pause menu open when the other character's countdown began.
    hud.OnBtnPauseClick();
    // Unless the button and the controls are gone first, their return at the end would prove
    // nothing.
    ASSERT_FALSE(Shown(hud.btnPause));
    ASSERT_FALSE(ControlsOn());
    hud.ShowHolderRevive(true);
    hud.SetTextRevive(3);
    // The countdown closes the pause menu, so its Continue button can no longer bring the controls
    // back; the end of the revive has to.
    EXPECT_FALSE(Shown(hud.holderPause));
    hud.ShowHolderRevive(false);
    EXPECT_TRUE(Shown(hud.btnPause));
    EXPECT_TRUE(ControlsOn());
}

TEST_F(CameraUITest, AReviveEndingUnderTheResultPanelLeavesThePanelInCharge)
{
    EnterRoom();
    CameraUI& hud = MakeHud();
    hud.ShowHolderRevive(true);
    hud.ShowGameOver(true, "Game Over", "Player has die", "");
    // Without a result panel this call brings back the pause button and the controls, as in the
    // test before. Here it must leave both hidden.
    hud.ShowHolderRevive(false);
    EXPECT_TRUE(Shown(hud.holderGameOver));
    EXPECT_FALSE(Shown(hud.btnPause));
    EXPECT_FALSE(ControlsOn());
}

TEST_F(CameraUITest, ChatKeepsTheLastThreeLinesOldestOnTop)
{
    CameraUI& hud = MakeHud();
    const auto labels = [&] {
        std::vector<std::string> texts;
        for (const auto& label : hud.txtMsg)
            texts.push_back(LabelText(label));
        return texts;
    };
    using Lines = std::vector<std::string>;
    struct Step {
        const char* pushed;
        Lines shown;
    };
    // The newest line takes the last label and moves the others up. The first push leaves two
    // empty labels above it, and the fourth drops "Ann: hi" from the top.
    const Step steps[] = {
        {"Ann: hi\n", {"", "", "Ann: hi\n"}},
        {"Bob: yo\n", {"", "Ann: hi\n", "Bob: yo\n"}},
        {"Ann: go\n", {"Ann: hi\n", "Bob: yo\n", "Ann: go\n"}},
        {"Bob: ok\n", {"Bob: yo\n", "Ann: go\n", "Bob: ok\n"}},
    };
    for (const Step& step : steps) {
        hud.PushLastMessage(step.pushed);
        EXPECT_EQ(labels(), step.shown) << step.pushed;
    }
    // The stack itself is trimmed too, not just the three labels.
    EXPECT_EQ(hud.stackMsg.Count(), 3);
}

TEST_F(CameraUITest, EveryChatLineReachesTheListenerThoughTheStackKeepsThree)
{
    CameraUI& hud = MakeHud();
    std::vector<std::string> heard;
    CameraUI::SetMessageListener([&](const std::string& line) { heard.push_back(line); });
    const std::vector<std::string> burst = {"Ann: 1\n", "Bob: 2\n", "Ann: 3\n", "Bob: 4\n", "Ann: 5\n"};
    for (const std::string& line : burst)
        hud.PushLastMessage(line);
    // The listener is set on the class and refers to the local heard, so it must be cleared before
    // this test ends. The line pushed next must then reach nobody.
    CameraUI::SetMessageListener(nullptr);
    hud.PushLastMessage("Bob: after\n");
    EXPECT_EQ(heard, burst);
}

TEST_F(CameraUITest, ChatEntrySendsTheTypedLineThroughTheMatch)
{
    CameraUI& hud = MakeHud();
    Frames(1);
    hud.OnBtnChatClick();
    // Chat entry reuses the password dialog, so the line is typed into txtPassword and sent by its
    // OK handler.
    DialogPassword& chat = *hud.holderChat;
    ASSERT_TRUE(chat.GetGameObject().ActiveSelf());
    EXPECT_FALSE(ControlsOn());
    chat.txtPassword->SetText("see you at the door");
    chat.OnOkClick();
    // The line goes out as typed, without the sender's name or the line break that pushed lines
    // carry.
    EXPECT_EQ(level.sent, std::vector<std::string>{"see you at the door"});
    EXPECT_FALSE(chat.GetGameObject().ActiveSelf());
    EXPECT_TRUE(ControlsOn());
}

TEST_F(CameraUITest, ConnectionMarkFollowsThePing)
{
    using Mark = CameraUI::ConnectionMark;
    struct Case {
        int ping;
        Mark mark;
    };
    // Each mark begins at its lower bound: 99 is still high and 100 is normal, 239 is normal and
    // 240 is slow, 399 is slow and 400 is bad.
    for (const Case& c : {Case{0, Mark::High}, Case{99, Mark::High}, Case{100, Mark::Normal}, Case{239, Mark::Normal},
                          Case{240, Mark::Slow}, Case{399, Mark::Slow}, Case{400, Mark::Bad}, Case{5000, Mark::Bad}})
        EXPECT_EQ(CameraUI::MarkForPing(c.ping), c.mark) << c.ping;
}

TEST_F(CameraUITest, ConnectionMarksRefreshOnEveryThirtiethTick)
{
    CameraUI& hud = MakeHud();
    const auto marks = [&] {
        return std::vector<bool>{Shown(hud.goConnectionHigh), Shown(hud.goConnectionNormal),
                                 Shown(hud.goConnectionSlow), Shown(hud.goConnectionBad)};
    };
    const std::vector<bool> none{false, false, false, false};
    // Online (not offline mode): the ping of an unconnected client reads 0, a high mark.
    room.SetOfflineMode(false);
    // A mark that a ping of 0 would not choose is lit by hand, so it shows whether a refresh has
    // happened.
    hud.goConnectionBad->SetActive(true);
    struct Step {
        int ticks;
        std::vector<bool> shown;
    };
    // Tick 0 is a multiple of 30 too, yet it must leave the marks alone. The refresh at 30 puts
    // out the bad mark as it lights the high one.
    for (const Step& step : {Step{0, {false, false, false, true}}, Step{29, {false, false, false, true}},
                             Step{30, {true, false, false, false}}}) {
        level.ticks = step.ticks;
        Frames(1);
        EXPECT_EQ(marks(), step.shown) << step.ticks;
    }
    // Single play shows none.
    room.SetOfflineMode(true);
    // Another refresh tick, at which the high mark lit at 30 has to go out.
    level.ticks = 60;
    Frames(1);
    EXPECT_EQ(marks(), none);
}

TEST_F(CameraUITest, PauseMenuStopsOnlyThisPlayersInputAndContinueGivesItBack)
{
    using Manager::GameConfig;
    level.levelId = 3;
    CameraUI& hud = MakeHud();
    // Music has to be playing above zero volume, or the silence checked after the pause would
    // prove nothing.
    sound->PlayMusic(Audio::AudioClip::FromPcm("music", {}, std::vector<uint8_t>(4096, 0)), 0.7f);
    hud.OnBtnPauseClick();
    // Level ids count from 0, so id 3 is shown as level 4.
    EXPECT_EQ(LabelText(hud.txtPauseLevel), "Level 4");
    EXPECT_TRUE(Shown(hud.holderPause));
    EXPECT_FALSE(Shown(hud.btnPause));
    EXPECT_FALSE(Shown(hud.holderRevive));
    EXPECT_FALSE(ControlsOn());
    EXPECT_FLOAT_EQ(sound->MusicVolume(), 0.0f);

    struct Case {
        bool musicOn;
        float volume;
    };
    for (const Case& c : {Case{true, GameConfig::MAX_VALUE_MUSIC}, Case{false, 0.0f}}) {
        Manager::SavoroX::SetBool(GameConfig::ON_MUSIC_KEY, c.musicOn);
        // In the first round the menu is still open from above, so a second pause click must not
        // upset the Continue that follows.
        hud.OnBtnPauseClick();
        hud.OnBtnContinueClick();
        EXPECT_FALSE(Shown(hud.holderPause));
        EXPECT_TRUE(Shown(hud.btnPause));
        EXPECT_TRUE(ControlsOn());
        // The volume comes back according to the saved setting, so closing the menu doesn't give
        // sound to a player who has turned music off.
        EXPECT_FLOAT_EQ(sound->MusicVolume(), c.volume) << c.musicOn;
    }
    hud.OnBtnPauseRestartClick();
    EXPECT_EQ(level.restartRequests, 1);
}

TEST_F(CameraUITest, SpeakerAndViewToggles)
{
    using Manager::GameConfig;
    CameraUI& hud = MakeHud();
    Toolkit::ToggleButton& view = *hud.btnViewMode;
    view.SetIsOn(true);
    view.SetIsOn(false);
    // The toggle reaches the level inverted: on asks for false and off asks for true.
    EXPECT_EQ(level.viewModes, (std::vector<bool>{false, true}));

    auto* speaker = Engine::GameObject::Find("btnSpeaker");
    hud.OnBtnPauseClick();
    speaker = Engine::GameObject::Find("btnSpeaker");
    ASSERT_NE(speaker, nullptr);
    Toolkit::ToggleButton& toggle = *speaker->GetComponent<Toolkit::ToggleButton>();
    toggle.SetIsOn(false);
    // The default passed is the opposite of the expected value, here and below, so a setting that
    // was never saved fails the check.
    EXPECT_FALSE(Manager::SavoroX::GetBool(GameConfig::ON_MUSIC_KEY, true));
    EXPECT_FLOAT_EQ(sound->MusicVolume(), 0.0f);
    toggle.SetIsOn(true);
    EXPECT_TRUE(Manager::SavoroX::GetBool(GameConfig::ON_MUSIC_KEY, false));
    EXPECT_FLOAT_EQ(sound->MusicVolume(), GameConfig::MAX_VALUE_MUSIC);
}

TEST_F(CameraUITest, ResultPanelFacesAndTexts)
{
    struct Case {
        const char* name;
        bool finished;
        const char* title;
        const char* reason;
        const char* tip;
        bool nextFace;
    };
    const Case cases[] = {
        {"win", true, "Congratulations", "You finish this level", "If you like game, please give us feedback", true},
        {"loss", false, "Game Over", "Player has die", "", false},
        {"restart request", false, "Game Over", "Player request to restart", "", false},
    };
    EnterRoom({{"l", Rooms::Value(4)}, {"pl", Rooms::Value(true)}});
    for (const Case& c : cases) {
        CameraUI& hud = MakeHud();
        // ShowGameOver receives only texts and a show flag, so the outcome has to be in the level
        // before the call. The win shows the next face, the other two cases the restart face.
        level.isFinishLevel = c.finished;
        // The ready mark, pause menu, guide and switch hint are all raised first, so the checks
        // below show that the result panel clears them.
        hud.CheckReadyFire(true);
        hud.OnBtnPauseClick();
        hud.ShowGuide(true, 1);
        hud.ShowGuideSwitchPlayer(true);
        hud.ShowGameOver(true, c.title, c.reason, c.tip);
        EXPECT_FALSE(Shown(hud.holderGuide)) << c.name << ": the guide is drawn across the result";
        EXPECT_FALSE(Shown(hud.holderSwitchGuide)) << c.name;
        EXPECT_TRUE(Shown(hud.holderGameOver)) << c.name;
        EXPECT_FALSE(ControlsOn()) << c.name;
        EXPECT_FALSE(Shown(hud.btnPause)) << c.name;
        EXPECT_FALSE(Shown(hud.holderPause)) << c.name;
        EXPECT_FALSE(Shown(hud.holderDesync)) << c.name;
        EXPECT_FALSE(Shown(hud.goFireChecked)) << c.name;
        EXPECT_TRUE(Shown(hud.btnRestartInGameOver)) << c.name;
        EXPECT_EQ(Shown(hud.spriteNext), c.nextFace) << c.name;
        EXPECT_EQ(Shown(hud.spriteRestart), !c.nextFace) << c.name;
        EXPECT_EQ(LabelText(hud.txtTitle), c.title) << c.name;
        EXPECT_EQ(LabelText(hud.txtReason), c.reason) << c.name;
        EXPECT_EQ(LabelText(hud.txtTip), c.tip) << c.name;
        // The like button depends on the tip: an empty tip hides it.
        EXPECT_EQ(Shown(hud.btnLikeGame), *c.tip != '\0') << c.name;
        // The single player is the master and plays the fire character ("pl" true).
        EXPECT_EQ(LabelText(hud.txtEmberkidName), "Ann") << c.name;
        // Removed at once, so the next case doesn't build its HUD beside this one.
        Engine::DestroyImmediate(&hud.GetGameObject());
    }
}

TEST_F(CameraUITest, ResultPanelNamesThePlayerOfEachCharacter)
{
    const Rooms::Player master{1, "Ann", true, true}, guest{2, "Bo", false, false};
    struct Case {
        const char* name;
        std::vector<Rooms::Player> players;
        bool masterIsFire, singlePlay;
        const char *fire, *water;
    };
    const Case cases[] = {
        {"online, master plays fire", {master, guest}, true, false, "Ann", "Bo"},
        {"online, master plays water", {master, guest}, false, false, "Bo", "Ann"},
        {"online, the other player has left", {master}, true, false, "Ann", ""},
        {"single play steers both", {master}, true, true, "Ann", "Ann"},
        {"single play, pl off", {master}, false, true, "Ann", "Ann"},
    };
    for (const Case& c : cases) {
        // In single play the one player is named for both characters whatever "pl" says. Online, a
        // partner who has left gives an empty name and not the master's.
        const CameraUI::ResultNames names = CameraUI::NamesOnResult(c.players, c.masterIsFire, c.singlePlay);
        EXPECT_EQ(names.fire, c.fire) << c.name;
        EXPECT_EQ(names.water, c.water) << c.name;
    }
    // The panel itself: in the offline room of single play neither label stays empty.
    EnterRoom({{"l", Rooms::Value(0)}, {"pl", Rooms::Value(false)}});
    // "pl" is false here, which online would name Ann for water only; offline she must stand on
    // both labels.
    CameraUI& hud = MakeHud();
    hud.ShowGameOver(true, "Game Over", "Player has die", "");
    EXPECT_EQ(LabelText(hud.txtTidelassName), "Ann");
    EXPECT_EQ(LabelText(hud.txtEmberkidName), "Ann");
}

TEST_F(CameraUITest, ResultPanelNeedsARoom)
{
    CameraUI& hud = MakeHud();
    hud.ShowGameOver(true, "Game Over", "Player has die", "");
    EXPECT_FALSE(Shown(hud.holderGameOver));
    // A refused panel must leave the controls on, or the player would have neither.
    EXPECT_TRUE(ControlsOn());
}

TEST_F(CameraUITest, LastLevelDialogLeavesTheRoomOnOk)
{
    // Level ids start at 0, so 19 is the twentieth level.
    EnterRoom({{"l", Rooms::Value(19)}, {"pl", Rooms::Value(true)}});
    CommonDialog& dialog = MakeDialog();
    CameraUI& hud = MakeHud();
    // What the level shows when the twentieth level is done.
    dialog.ClearAllAction();
    dialog.SetTitleAndContent("Alert", "You finished all levels. Please wait for new levels coming soon");
    dialog.OnOkAction = [&] {
        dialog.ClearAllAction();
        hud.OnBtnLeaveRoomClick();
    };
    dialog.Active(TypeDialog::Notification);
    EXPECT_FALSE(Shown(hud.holderGameOver));
    dialog.OnOkClick();
    EXPECT_FALSE(room.InRoom());
    EXPECT_FALSE(dialog.OnOkAction);
    EXPECT_FALSE(dialog.IsShown());
    // The log line shows that the room was left through the HUD's own handler.
    EXPECT_TRUE(Logged("OnBtnLeaveRoomClick"));
}

TEST_F(CameraUITest, RestartAndNextButtonsReachTheMatch)
{
    CameraUI& hud = MakeHud();
    level.ticks = 250;
    hud.OnBtnRestartClick();
    hud.OnBtnNextClick();
    EXPECT_EQ(level.readyCalls, 1);
    // The two clicks together give one ready call and one action, set ten ticks ahead of the
    // current one: 250 + 10 = 260.
    EXPECT_EQ(level.actions, (std::vector<std::pair<int, int>>{{260, 2}}));
}

TEST_F(CameraUITest, RestartCountdownCountsThreeSecondsAndLoadsTheLevelOnce)
{
    EnterRoom({{"l", Rooms::Value(2)}, {"pl", Rooms::Value(true)}, {"rh", Rooms::Value(1)}, {"bh", Rooms::Value(1)}});
    CommonDialog& dialog = MakeDialog();
    // The dialog is opened and closed once beforehand, so the checks at the end show that the
    // spinner and logo come back on a second use.
    dialog.Active(TypeDialog::LoadingGame);
    dialog.Deactive();
    CameraUI& hud = MakeHud();
    hud.ShowGameOver(true, "Game Over", "Player has die", "");
    // One count lies below the minimum of one life and the other above it, so raising and keeping
    // are both covered.
    level.liveOfRed = -1;
    level.liveOfBlue = 2;
    Frames(1, 0.25f);
    // While neither character is ready, a frame must not start the loading.
    EXPECT_TRUE(loadedScenes.empty());
    level.isReadyFire = true;
    level.isReadyWater = true;
    // Quarter-second frames: the text after each frame count.
    struct Frame {
        int frames;
        const char* shown;
        bool loaded;
    };
    int ran = 0;
    // Four frames make a second: the text turns to 2 at frame 4, to 1 at frame 8 and to 0 at frame
    // 12, where the level loads. A quarter is exact in binary, so the sums hit whole seconds
    // without rounding.
    for (const Frame& f : {Frame{1, "Game will start in 3 ...", false}, Frame{3, "Game will start in 3 ...", false},
                           Frame{4, "Game will start in 2 ...", false}, Frame{8, "Game will start in 1 ...", false},
                           Frame{11, "Game will start in 1 ...", false}, Frame{12, "Game will start in 0 ...", true}}) {
        // The table counts frames from the start, so only the difference is run: from 4 to 8 that
        // is four more.
        Frames(f.frames - ran, 0.25f);
        ran = f.frames;
        EXPECT_EQ(LabelText(hud.txtGameWillRestart), f.shown) << f.frames;
        EXPECT_EQ(!loadedScenes.empty(), f.loaded) << f.frames;
    }
    EXPECT_TRUE(Shown(hud.txtGameWillRestart));
    EXPECT_FALSE(Shown(hud.btnBackInGameOver));
    EXPECT_FALSE(Shown(hud.btnRestartInGameOver));
    // Two more seconds after zero must not load the level a second time.
    Frames(8, 0.25f);
    EXPECT_EQ(loadedScenes, std::vector<std::string>{"Level"});
    EXPECT_TRUE(hud.isStop);
    // The master starts the next match with at least one life per character.
    EXPECT_EQ(room.CurrentRoom()->properties.at("rh"), Rooms::Value(1));
    // Blue had 2 lives left and keeps them, while red's -1 was raised to 1 above.
    EXPECT_EQ(room.CurrentRoom()->properties.at("bh"), Rooms::Value(2));
    EXPECT_TRUE(dialog.IsShown());
    EXPECT_TRUE(dialog.IsSpinning());
    EXPECT_TRUE(Shown(dialog.loadingLogo));
}

TEST_F(CameraUITest, GuidePagesAndTheSwitchHint)
{
    CameraUI& hud = MakeHud();
    hud.ShowGuide(true, 1);
    EXPECT_TRUE(Shown(hud.holderGuide));
    EXPECT_EQ(hud.tabsGuide->SelectedIndex(), 1);
    EXPECT_FALSE(Shown(hud.btnPause));
    EXPECT_FALSE(ControlsOn());

    hud.OnBtnGuideClick();
    EXPECT_FALSE(Shown(hud.holderGuide));
    EXPECT_TRUE(Shown(hud.btnPause));
    EXPECT_TRUE(ControlsOn());
    // The first level in single play points at the switch button.
    EXPECT_TRUE(Shown(hud.holderSwitchGuide));
    EXPECT_FLOAT_EQ(hud.holderSwitchGuide->GetTransform().LocalPosition().x, -20.0f); // 16:9

    // The hint from the first level is still up at this point, so on the second level it has to be
    // put away, not merely left unshown.
    level.levelId = 1;
    hud.ShowGuide(true, 0);
    hud.OnBtnGuideClick();
    EXPECT_FALSE(Shown(hud.holderSwitchGuide));
}

TEST_F(CameraUITest, SwitchHintPlaceByAspectRatio)
{
    struct Case {
        float aspect;
        float x;
    };
    // The x returned where no set place applies. Ratios 4:3 and 1.5 give -18, 16:9 gives -20, and
    // 2.0 and 21:9 give -21, while 1.51, 1.8 and 2.5 return this value. It equals none of the set
    // places, so the two outcomes can't be confused.
    const float keep = 7.0f;
    for (const Case& c :
         {Case{4.0f / 3.0f, -18.0f}, Case{1.5f, -18.0f}, Case{1.51f, keep}, Case{16.0f / 9.0f, -20.0f},
          Case{1.8f, keep}, Case{1.805f, keep}, Case{2.0f, -21.0f}, Case{21.0f / 9.0f, -21.0f}, Case{2.5f, keep}})
        EXPECT_FLOAT_EQ(CameraUI::SwitchHintX(c.aspect, keep), c.x) << c.aspect;
}

TEST_F(CameraUITest, TheFifthChecksumMismatchPausesTheMatch)
{
    MakeHud();
    // The HUD sets this callback during its first frame, not when it is created.
    EXPECT_FALSE(level.checksumFailure);
    Frames(1);
    ASSERT_TRUE(level.checksumFailure);
    // Called by hand, so this covers the HUD's answer to the failure and not the counting of
    // mismatches.
    level.checksumFailure();
    EXPECT_EQ(level.pauses, 1);
}

TEST_F(CameraUITest, LeavingSinglePlayLeavesTheOfflineRoom)
{
    EnterRoom();
    CameraUI& hud = MakeHud();
    hud.OnBtnLeaveRoomClick();
    // No frame runs after the click, so the offline room must be left before the handler returns.
    EXPECT_FALSE(room.InRoom());
    EXPECT_TRUE(Logged("OnBtnLeaveRoomClick"));
}

} // namespace
} // namespace Brenso::Game::Screens::Testing
