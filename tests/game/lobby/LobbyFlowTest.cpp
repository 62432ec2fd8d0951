// The lobby screens against a real room server, headless, with other devices as plain room
// clients: the hub's region choice, guide and quick play; the room list's locks, marks and the
// password the server checks; the make-room picker and the room it makes; and the ready room's
// hearts, marks, countdown and master switch.
#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "game/rooms/RoomKeys.h"
#include "game/rooms/RoomVocabulary.h"
#include "game/screens/CommonDialog.h"
#include "game/framework/SceneFade.h"
#include "game/screens/IndexUI.h"
#include "game/screens/LabelText.h"
#include "game/screens/ListRoomInitialization.h"
#include "game/screens/MainInitialization.h"
#include "game/screens/MakeRoomInitialization.h"
#include "game/screens/MultipayerInitialization.h"
#include "game/screens/ReadyRoomInitialization.h"
#include "game/screens/UpperCase.h"
#include "game/services/Funcs.h"
#include "game/services/GameConfig.h"
#include "game/services/SavoroX.h"
#include "game/services/User.h"
#include "platform/engine/Settings.h"
#include "tests/game/lobby/LobbyFixture.h"

namespace Brenso::Game::Screens {
namespace {

using Manager::GameConfig;
using Manager::RoomVocabulary;
using Rooms::Testing::TestClient;

// Gives null both when no object has that name and when the object lacks a T. Several callers
// dereference the result at once, so they must run after the scene that holds the object has
// loaded.
template <class T> T* Find(const char* object)
{
    Engine::GameObject* found = Engine::GameObject::Find(object);
    return found ? found->GetComponent<T>() : nullptr;
}

// The client of the device under test. The other devices hold clients of their own, reached
// through TestClient::client.
Rooms::RoomClient& Service() { return Manager::RoomService::Client(); }

// Two sides meet in these tests: the game, driven through its screens and Service(), and the plain
// clients that `lobby` hands out. The helpers build on one another: OpenRoomList goes through
// OpenHub, OtherWithRoom through OtherInRegion, while JoinReadyRoom skips hub and list and joins
// by name. Helpers that return a reference check with EXPECT, because a fatal assertion needs a
// void function; a failed step is therefore reported but the helper runs on.
class LobbyFlowTest : public Testing::LobbyFixture {
protected:
    void Run(float seconds)
    {
        // The condition is never true, so the wait runs to its end. It suits checks that something
        // does not happen, where there is no event to wait for.
        Until([] { return false; }, seconds);
    }
    // Exactly this much game time, the other devices pumped every frame.
    void GameSeconds(float seconds)
    {
        // Counted frame time alone ends the loop. The sleep gives the server and other devices
        // wall time to answer and adds nothing to the game time.
        for (float t = 0; t < seconds; t += Frame) {
            Frames(1);
            lobby.PumpOthers();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    bool Reach(const std::string& scene)
    {
        // Hands back false on a timeout instead of failing, so the caller decides between ASSERT
        // and EXPECT.
        return Until([&] { return SceneShown(scene); }, 8.0f);
    }

    // Dereferences the instance unchecked, so a scene with the dialog must be up before the first
    // call.
    static CommonDialog& Dialog() { return *CommonDialog::Instance(); }
    static bool NoticeShows(const std::string& title, const std::string& content)
    {
        // Loading spinner and notices share this one dialog, so being shown is not enough: the
        // type is checked too, and then both texts.
        CommonDialog& d = Dialog();
        return d.IsShown() && d.typeDialog == TypeDialog::Notification && LabelText(d.txtTitleAlert) == title &&
               LabelText(d.txtContentAlert) == content;
    }

    // The menu, then the hub once its pings have ended; the player's region is "eu".
    MultipayerInitialization& OpenHub()
    {
        EXPECT_TRUE(StartGameToMenu());
        Transition::SceneFade::To("NewMultiplayer");
        EXPECT_TRUE(Reach("NewMultiplayer"));
        auto* hub = Find<MultipayerInitialization>("Multiplayer");
        EXPECT_NE(hub, nullptr);
        // Waits on two signs together: a filled first row proves the results arrived, and the
        // stopped spinner proves the screen has finished with them.
        EXPECT_TRUE(Until([&] { return !hub->regionList[0]->nameValue.empty() && !Dialog().IsSpinning(); }))
            << "the pings never ended";
        // Must follow the pings, because ApplyPings stores its own best region under the same key
        // and would overwrite "eu". The other devices connect to "eu", and the rooms they make
        // have to be found there.
        Engine::Settings::SetString(GameConfig::REGION_CONNECTION, "eu");
        return *hub;
    }
    ListRoomInitialization& OpenRoomList()
    {
        OpenHub().OnVsWorldClick();
        EXPECT_TRUE(Reach("NewListRoom"));
        auto* list = Find<ListRoomInitialization>("ListRoom");
        // The scene being up does not yet mean the client is in the lobby, and tests that read the
        // room list need the lobby first.
        EXPECT_TRUE(Until([] { return Service().InLobby(); })) << "the room list never reached the lobby";
        return *list;
    }
    TestClient& OtherInRegion(const std::string& nick)
    {
        TestClient& other = lobby.Other(nick);
        // Connecting takes server round trips, so the helper waits until the client is ready to
        // create or join rooms.
        EXPECT_TRUE(other.client.ConnectToRegionMaster("eu"));
        EXPECT_TRUE(Until([&] { return other.client.IsConnectedAndReady(); }));
        return other;
    }
    TestClient& OtherWithRoom(const std::string& nick, const Rooms::RoomOptions& options)
    {
        TestClient& other = OtherInRegion(nick);
        other.client.CreateRoom(options);
        // Callers read CurrentRoom()->name straight after this helper, which works only once the
        // server has confirmed the room.
        EXPECT_TRUE(Until([&] { return other.client.InRoom(); }));
        return other;
    }
    // This device in the other's room, on the ready room.
    // With a gold value the player's cloud record holds that much gold.
    ReadyRoomInitialization& JoinReadyRoom(TestClient& host, std::optional<int> gold = std::nullopt)
    {
        EXPECT_TRUE(StartGameToMenu());
        if (gold) {
            // The menu makes the record of a new player first; this one replaces it.
            EXPECT_TRUE(Until([] { return MainInitialization::Instance() && MainInitialization::Instance()->user; }));
            // Copies the whole record and changes gold alone, so the remaining fields stay those
            // of the player the menu created.
            Manager::User record = *MainInitialization::Instance()->user;
            record.gold = *gold;
            // The callback writes to this local through a reference, so the wait stays in the same
            // scope. It also makes sure the gold is stored before the ready room reads the record.
            bool stored = false;
            Manager::Funcs::writeNewUser(record, [&](bool ok) { stored = ok; });
            EXPECT_TRUE(Until([&] { return stored; }));
        }
        Service().SetNickName("Ann");
        Service().ConnectToRegionMaster("eu");
        EXPECT_TRUE(Until([] { return Service().IsConnectedAndReady(); }));
        // The host must already be in its room, since the name is taken from there.
        Service().JoinRoom(host.client.CurrentRoom()->name);
        EXPECT_TRUE(Until([] { return Service().InRoom(); }));
        // Loaded directly, with no fade, and only after the join, so the screen finds its room
        // when it starts. The two frames after it let the new scene run before a test looks at it.
        EXPECT_TRUE(Engine::SceneManager::LoadSceneNow("NewReadyRoom"));
        Frames(2);
        return *Find<ReadyRoomInitialization>("ReadyRoom");
    }
    // Valid only while this device is in a room, since CurrentRoom() is dereferenced. Waiting
    // conditions call it afresh on each check instead of keeping the reference.
    static const Rooms::Properties& RoomProperties() { return Service().CurrentRoom()->properties; }
    static void Touch(RoomUI& room, ListRoomInitialization& list)
    {
        // Takes the same path as a tap on the row: the list's handler receives the row's own
        // TouchItem.
        list.OnRoomClick(room.GetGameObject().GetComponent<Toolkit::TouchItem>());
    }
};

// ---------------------------------------------------------------------------- hub

TEST_F(LobbyFlowTest, BestRegionIsTheLowestPingWithATieToTheLaterOneAndRowsShowWhatFits)
{
    MultipayerInitialization& hub = OpenHub();
    // Keeps the order given, which matters twice: it decides ties and it decides which region gets
    // which row.
    auto regions = [](std::vector<std::pair<const char*, int>> pings) {
        std::vector<Rooms::Region> list;
        for (auto [code, ping] : pings)
            list.push_back({code, 0, ping, true});
        return list;
    };
    struct Case {
        const char* name;
        std::vector<Rooms::Region> regions;
        const char* best;
    };
    // In the first case eu and us both have 80, and the later one, us, wins. In the second, au
    // with 20 is best although it stands fifth and the screen has four rows, so the choice must
    // look at the whole list and not just at the rows.
    for (const Case& c :
         {Case{"tie", regions({{"eu", 80}, {"us", 80}, {"asia", 120}}), "us"},
          Case{"fifth without a row", regions({{"eu", 50}, {"us", 60}, {"asia", 70}, {"sa", 80}, {"au", 20}}), "au"}}) {
        SCOPED_TRACE(c.name);
        // Empties the rows first, so a name left by the real pings or by the case before cannot
        // pass for a new result.
        for (const auto& row : hub.regionList)
            row->nameValue.clear();
        EXPECT_EQ(hub.ApplyPings(c.regions), c.best);
        // The winner has to be returned, stored in the settings and shown in capitals, as later
        // connections read the setting.
        EXPECT_EQ(Engine::Settings::GetString(GameConfig::REGION_CONNECTION), c.best);
        EXPECT_EQ(hub.txtBestRegion->text, UpperCase(c.best));
        ASSERT_EQ(hub.regionList.size(), 4u);
        // Rows fill in list order. With three regions the fourth row stays empty; with five, the
        // rows hold eu, us, asia and sa, and au appears nowhere among them.
        for (std::size_t i = 0; i < hub.regionList.size(); ++i)
            EXPECT_EQ(hub.regionList[i]->nameValue, i < c.regions.size() ? c.regions[i].code : "");
    }

    // The ping colour changes at 100 and at 300 milliseconds.
    const Engine::Color green{0, 1, 0, 1}, yellow{1, 0.92f, 0.016f, 1}, red{1, 0, 0, 1};
    // The four pings sit on both sides of each limit: 99 is still green, 100 and 299 are yellow,
    // and 300 is already red. Each limit thus belongs to the slower colour.
    hub.ApplyPings(regions({{"eu", 99}, {"us", 100}, {"asia", 299}, {"sa", 300}}));
    const Engine::Color expected[] = {green, yellow, yellow, red};
    for (std::size_t i = 0; i < 4; ++i) {
        const RegionUI& row = *hub.regionList[i];
        EXPECT_EQ(row.pingRegion->color, expected[i]) << row.pingValue;
        EXPECT_EQ(row.pingRegion->text, "Ping: " + std::to_string(row.pingValue));
        EXPECT_EQ(row.nameRegion->text, UpperCase(row.nameValue));
    }
}

TEST_F(LobbyFlowTest, GuideShowsAfterEachPingUntilTheRegionListHasBeenOpened)
{
    MultipayerInitialization& hub = OpenHub();
    // OpenHub has waited for the first ping to end, so the guide must be up by now without any
    // click.
    EXPECT_TRUE(hub.gObjMaskCover->ActiveSelf());
    EXPECT_TRUE(hub.gObjHand->ActiveSelf());

    hub.OnRegionChoiceClick();
    EXPECT_FALSE(hub.gObjMaskCover->ActiveSelf());
    EXPECT_TRUE(hub.regionHolder->ActiveSelf());
    // The default passed here is true, so reading false proves that opening the list wrote the
    // flag.
    EXPECT_FALSE(Manager::SavoroX::GetBool(GameConfig::BREAKED_GUIDE_REGION, true));
    hub.OnCloseRegionClick();

    // A second ping is the moment the guide would return, so it tests that the stored flag is
    // respected and not merely that the mask was hidden once.
    hub.OnReloadPingRegions();
    ASSERT_TRUE(Until([] { return !Dialog().IsSpinning(); })) << "the second ping never ended";
    EXPECT_FALSE(hub.gObjMaskCover->ActiveSelf()) << "the guide came back after the list was opened";
    EXPECT_FALSE(hub.gObjGuideNote->ActiveSelf());
}

TEST_F(LobbyFlowTest, QuickPlayWithNoOpenRoomEndsInConnectionFailWhoseOkOpensTheRoomList)
{
    // A room behind a password is not for quick play.
    OtherWithRoom("Kai", RoomVocabulary::MakeRoomOptions("Kai's room", "Secret", 0, true));
    // The locked room exists before the hub opens, so quick play has a room it must pass over
    // instead of an empty region.
    MultipayerInitialization& hub = OpenHub();
    hub.OnQuickPlayClick();
    // Waits for the notice type as well as for visibility, because the spinner shows in the same
    // dialog while quick play is still searching.
    ASSERT_TRUE(Until([] { return Dialog().typeDialog == TypeDialog::Notification && Dialog().IsShown(); }));
    EXPECT_EQ(LabelText(Dialog().txtTitleAlert), "Connection Fail");
    EXPECT_FALSE(Dialog().IsSpinning());
    Dialog().OnOkClick();
    EXPECT_TRUE(Reach("NewListRoom"));
    // The action must be cleared once it has run; otherwise OK on some later, unrelated notice
    // would open the room list again.
    EXPECT_FALSE(Dialog().OnOkAction) << "the notice's action stays armed";
}

TEST_F(LobbyFlowTest, QuickPlayJoinsAnOpenRoomAndTheReadyRoomFollows)
{
    // Levels count from 0 in the room options and from 1 on screen, so the 2 given here must read
    // "Level 3" in the ready room.
    TestClient& host = OtherWithRoom("Kai", RoomVocabulary::MakeRoomOptions("Kai's room", "", 2, true));
    MultipayerInitialization& hub = OpenHub();
    hub.OnQuickPlayClick();
    ASSERT_TRUE(Reach("NewReadyRoom"));
    EXPECT_EQ(Service().CurrentRoom()->name, host.client.CurrentRoom()->name);
    EXPECT_EQ(Find<ReadyRoomInitialization>("ReadyRoom")->txtLevel->text, "Level 3");
}

// ---------------------------------------------------------------------------- room list

TEST_F(LobbyFlowTest, RoomListShowsLocksMarksAndTheFullLookAndTheServerChecksThePassword)
{
    ListRoomInitialization& list = OpenRoomList();
    EXPECT_TRUE(list.txtNoRoom->GetGameObject().ActiveSelf()) << "an empty lobby shows its message";
    EXPECT_TRUE(list.btnMakeRoom->ActiveSelf());

    // Level 4 shows as "Level 5", and the true makes the creator the fire player. The false for
    // the next room makes its creator the water player.
    TestClient& locked = OtherWithRoom("Kai", RoomVocabulary::MakeRoomOptions("Kai's room", "Secret", 4, true));
    TestClient& full = OtherWithRoom("Mia", RoomVocabulary::MakeRoomOptions("Mia's room", "", 0, false));
    TestClient& second = OtherInRegion("Ole");
    second.client.JoinRoom(full.client.CurrentRoom()->name);
    // Two rooms with three players in total means one in Kai's and two in Mia's. Waiting for the
    // room count alone could stop before Ole's join reached the list, and the full look would be
    // missing. The sum also avoids relying on the order of the rooms.
    ASSERT_TRUE(Until([&] {
        const auto& rooms = Service().RoomList();
        return rooms.size() == 2 && (rooms[0].playerCount + rooms[1].playerCount) == 3;
    }));
    Frames(2);
    EXPECT_FALSE(list.txtNoRoom->GetGameObject().ActiveSelf());
    RoomUI* kai = nullptr;
    RoomUI* mia = nullptr;
    // Views are pooled, so inactive ones are passed over. Any active row not named "Kai's room" is
    // taken for Mia's, which holds because exactly two rooms are listed.
    for (const auto& view : list.dataSetListRoom->cachedViews)
        if (view->ActiveSelf())
            if (RoomUI* room = view->GetComponent<RoomUI>())
                (room->nameRoom == "Kai's room" ? kai : mia) = room;
    ASSERT_NE(kai, nullptr);
    ASSERT_NE(mia, nullptr);
    EXPECT_TRUE(kai->spriteLock->ActiveSelf());
    EXPECT_EQ(kai->txtLevel->text, "Level 5");
    // The marks show which characters are taken: Kai holds fire, so water is still free and the
    // room can be entered.
    EXPECT_TRUE(kai->spriteFire->ActiveSelf());
    EXPECT_FALSE(kai->spriteWater->ActiveSelf());
    EXPECT_TRUE(kai->spriteActive->ActiveSelf());
    EXPECT_FALSE(mia->spriteLock->ActiveSelf());
    EXPECT_TRUE(mia->spriteFire->ActiveSelf() && mia->spriteWater->ActiveSelf()) << "a full room shows both marks";
    EXPECT_TRUE(mia->spriteDeactive->ActiveSelf());
    EXPECT_FALSE(mia->spriteActive->ActiveSelf());

    // A wrong letter case is refused by the server; the player stays in the list.
    Touch(*kai, list);
    ASSERT_TRUE(list.dialogPassword->GetGameObject().ActiveSelf()) << "a locked room asks for its password";
    // Differs from "Secret" in one capital only, so a comparison that ignores case would let it
    // through.
    list.dialogPassword->txtPassword->SetText("secret");
    list.dialogPassword->OnOkClick();
    ASSERT_TRUE(Until([] { return NoticeShows("Alert", "Password incorrect"); }));
    EXPECT_FALSE(Dialog().IsSpinning());
    // Leaves time for a late scene change, so the checks below show that the refusal holds and not
    // just that nothing has happened yet.
    Run(1.5f);
    EXPECT_TRUE(SceneShown("NewListRoom"));
    EXPECT_FALSE(Service().InRoom());
    // The refusal has to reset this flag, as the same row is touched again below.
    EXPECT_FALSE(list.isClick);
    Dialog().OnOkClick();

    Touch(*kai, list);
    list.dialogPassword->txtPassword->SetText("Secret");
    list.dialogPassword->OnOkClick();
    ASSERT_TRUE(Reach("NewReadyRoom"));
    EXPECT_EQ(Service().CurrentRoom()->name, locked.client.CurrentRoom()->name);
}

// ---------------------------------------------------------------------------- make room

TEST_F(LobbyFlowTest, PickerOpensOnTheHighestUnlockedLevelAndOnlyUnlockedOnesCanBeChosen)
{
    ASSERT_TRUE(StartGameToMenu());
    // Written before the scene loads, because the picker reads its opening position when it
    // starts. The value counts from 0, so 9 is level 10.
    Engine::Settings::SetInt(GameConfig::BREAKED_LEVEL_KEY, 9);
    ASSERT_TRUE(Engine::SceneManager::LoadSceneNow("NewMakeRoom"));
    Frames(2);
    auto* picker = Find<DataSetMakeRoom>("LevelPicker");
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->selectionPosition, 9);
    // Pages also count from 0: with six items a page, positions 6 to 11 lie on page 1, and 9 / 6
    // gives 1.
    EXPECT_EQ(picker->scrollView->CurrentIndex(), 1) << "level 10 is on the second page of six";
    // Looks the view up anew each time, since pooled views can be inactive or stand for another
    // position. Null means no active view has that position.
    auto item = [&](int position) -> IndexUI* {
        for (const auto& view : picker->cachedViews)
            if (IndexUI* index = view->GetComponent<IndexUI>(); index->position == position && view->ActiveSelf())
                return index;
        return nullptr;
    };
    ASSERT_NE(item(9), nullptr);
    EXPECT_TRUE(item(9)->selectionObject->ActiveSelf());
    // The lookup is not checked for null, so only positions on the open page may be clicked. Both
    // 10 and 7 lie within 6 to 11.
    auto click = [&](int position) {
        picker->OnItemClick.Invoke(item(position)->GetGameObject().GetComponent<Toolkit::TouchItem>());
    };
    // The first locked position, directly after the highest unlocked one.
    click(10);
    EXPECT_EQ(picker->selectionPosition, 9) << "a locked level was chosen";
    // Going back to a lower unlocked level is allowed, and the mark must move: one item gains it
    // and the old one loses it.
    click(7);
    EXPECT_EQ(picker->selectionPosition, 7);
    EXPECT_TRUE(item(7)->selectionObject->ActiveSelf());
    EXPECT_FALSE(item(9)->selectionObject->ActiveSelf());
}

TEST_F(LobbyFlowTest, AnOpenRoomWithTheToggleOffMakesItsCreatorTheWaterPlayer)
{
    ListRoomInitialization& list = OpenRoomList();
    // Set before the make-room screen opens, because that screen builds the suggested name from
    // the alias.
    Engine::Settings::SetString(GameConfig::USER_ALIAS, "Ann");
    list.OnMakeRoomClick();
    ASSERT_TRUE(Reach("NewMakeRoom"));
    auto* make = Find<MakeRoomInitialization>("MakeRoom");
    // The suggested name appears about a second after the screen opens, so 1.2 seconds are allowed
    // to pass before it is read.
    Run(1.2f);
    EXPECT_EQ(make->inputNameRoom->Text(), "Ann's room");
    EXPECT_FALSE(make->toggleCharacter->IsOn());
    make->OnMakeRoomClick();
    ASSERT_TRUE(Reach("NewReadyRoom"));
    const Rooms::Properties& room = RoomProperties();
    EXPECT_EQ(room.at("isp").AsBool(), false);
    // An open room may lack the key or carry it with no value; both forms count as having no
    // password.
    EXPECT_TRUE(!room.count("pwd") || room.at("pwd").IsNone());
    EXPECT_EQ(room.at("n").AsText() ? *room.at("n").AsText() : "", "Ann's room");
    EXPECT_EQ(room.at("pl").AsBool(), false);
    // Being master does not by itself mean playing fire: this creator is master and still the
    // water player, as "pl" is false.
    EXPECT_TRUE(Service().IsMasterClient());
    EXPECT_FALSE(RoomVocabulary::LocalPlaysFire(Service()));
}

TEST_F(LobbyFlowTest, AFailedCreationReplacesTheSpinnerWithItsNotice)
{
    ASSERT_TRUE(StartGameToMenu());
    ASSERT_TRUE(Engine::SceneManager::LoadSceneNow("NewMakeRoom"));
    Frames(2);
    // Not connected: the service refuses the creation.
    Find<MakeRoomInitialization>("MakeRoom")->OnMakeRoomClick();
    ASSERT_TRUE(Until([] { return Dialog().typeDialog == TypeDialog::Notification; }));
    EXPECT_EQ(LabelText(Dialog().txtTitleAlert), MakeRoomInitialization::CreateFailedTitle);
    EXPECT_FALSE(Dialog().IsSpinning()) << "the spinner turns on under the notice";
    // The spinner has already given way to the notice, so a HideLoading that arrives late must
    // leave the notice standing.
    Dialog().HideLoading();
    EXPECT_TRUE(Dialog().IsShown()) << "a later HideLoading closed the notice";
}

// ---------------------------------------------------------------------------- ready room

TEST_F(LobbyFlowTest, HeartsCostWhatTheLevelChargesAndARefusedChoiceKeepsTheEarlierOne)
{
    // Each case gives the player's gold and choice, then the "fi" value expected afterwards and
    // whether the choice is turned down.
    struct Case {
        int gold;
        int choice; // 0: one heart, 1: two
        int fiAfter;
        bool refused;
    };
    // One heart costs 20 and two cost 40 on this level. So 20 buys one and 19 does not, leaving 0;
    // 40 buys two and 30 does not, leaving the one heart set beforehand.
    for (const Case c : {Case{20, 0, 1, false}, Case{19, 0, 0, true}, Case{40, 1, 2, false}, Case{30, 1, 1, true}}) {
        SCOPED_TRACE("gold " + std::to_string(c.gold) + " choice " + std::to_string(c.choice));
        // The framework has already run SetUp once, so each case tears down first and then sets up
        // afresh. The last SetUp is matched by the framework's own TearDown.
        TearDown();
        SetUp();
        // The false makes Kai the water player, so this device plays fire and its hearts are kept
        // under "fi".
        TestClient& water = OtherWithRoom("Kai", RoomVocabulary::MakeRoomOptions("Kai's room", "", 0, false));
        ReadyRoomInitialization& ready = JoinReadyRoom(water, c.gold);
        // The record is read asynchronously; a choice made before it arrives would have no gold to
        // be measured against.
        ASSERT_TRUE(Until([&] { return ready.user.has_value(); })) << "the record was never read";
        EXPECT_EQ(ready.txtGold->text, std::to_string(c.gold));
        ASSERT_TRUE(RoomVocabulary::LocalPlaysFire(Service()));
        auto* group = Find<Toolkit::ToggleButtonGroup>("HeartItems");
        if (c.choice == 1) {
            // One heart chosen first (always affordable here but at 19).
            Service().SetCustomProperties({{"fi", Rooms::Value(1)}});
        }
        group->SetSelectedIndex(c.choice);
        // A refused choice leaves "fi" as it was, so there is no change to wait for; the notice is
        // the sign instead. An accepted one is known by the new value.
        ASSERT_TRUE(Until([&] {
            return c.refused ? NoticeShows("Alert", ReadyRoomInitialization::NotEnoughGold)
                             : RoomProperties().at("fi").AsInt() == c.fiAfter;
        }));
        // A few more frames give a wrong late write the chance to show before the values are
        // compared.
        Frames(3);
        EXPECT_EQ(RoomProperties().at("fi").AsInt(), c.fiAfter);
        EXPECT_EQ(RoomProperties().at("wi").AsInt(), 0);
        if (c.refused) {
            // After a refusal no button stays selected, even in the 30 gold case where one heart
            // is still in force.
            EXPECT_EQ(group->SelectedIndex(), -1);
            EXPECT_EQ(LabelText(Dialog().txtOkButton), "Shop");
        }
    }
}

TEST_F(LobbyFlowTest, MarksCountOnlyFromTheirPlayerAndTheCountdownStartsAfreshAfterAPlayerCameBack)
{
    ASSERT_TRUE(StartGameToMenu());
    Service().ConnectToRegionMaster("eu");
    ASSERT_TRUE(Until([] { return Service().IsConnectedAndReady(); }));
    Service().CreateRoom(RoomVocabulary::MakeRoomOptions("Ann's room", "", 0, true));
    ASSERT_TRUE(Until([] { return Service().InRoom(); }));
    ASSERT_TRUE(Engine::SceneManager::LoadSceneNow("NewReadyRoom"));
    Frames(2);
    auto* ready = Find<ReadyRoomInitialization>("ReadyRoom");
    EXPECT_EQ(ready->txtCount->text, ReadyRoomInitialization::WaitJoin);

    // The play button serves as the sign that the master has seen the newcomer, which can come
    // later than the newcomer's own confirmation.
    auto join = [&](const std::string& nick) -> TestClient& {
        TestClient& water = OtherInRegion(nick);
        water.client.JoinRoom(Service().CurrentRoom()->name);
        EXPECT_TRUE(Until([&] { return ready->btnPlay->ActiveSelf(); })) << "the master never saw " << nick;
        return water;
    };
    TestClient& first = join("Kai");
    // The water player cannot mark the fire player ready.
    first.client.Call("EmberkidReady", Rooms::CallTarget::All);
    // A forbidden mark produces no event, so half a second passes before checking that it had no
    // effect.
    Run(0.5f);
    EXPECT_FALSE(ready->isReadyFire);

    ready->OnStartClick();
    EXPECT_EQ(ready->txtCount->text, ReadyRoomInitialization::WaitReady);
    first.client.Call("TidelassReady", Rooms::CallTarget::All);
    // countDown runs upwards from 0. Letting it pass 2 before the player leaves makes a count that
    // is not reset easy to detect later.
    ASSERT_TRUE(Until([&] { return ready->countDown > 2.0f; }));
    first.client.LeaveRoom();
    ASSERT_TRUE(Until([&] { return !ready->isReadyWater; }));
    EXPECT_EQ(ready->countDown, 0.0f);
    EXPECT_EQ(ready->txtCount->text, ReadyRoomInitialization::WaitJoin);

    TestClient& second = join("Mia");
    ready->OnStartClick();
    second.client.Call("TidelassReady", Rooms::CallTarget::All);
    ASSERT_TRUE(Until([&] { return ready->isReadyWater && ready->isReadyFire; }));
    // A fresh count stands near 1.5 here, while one carried over from the first pair would be
    // beyond 3.5 and have ended already. GameSeconds is used because the count follows game time.
    GameSeconds(1.5f);
    EXPECT_FALSE(ready->isStop) << "the countdown went on from where the first pair left it";
    EXPECT_NE(ready->txtCount->text, "Game will start in 1...");
    ASSERT_TRUE(Until([&] { return ready->isStop; }, 3.0f));
}

TEST_F(LobbyFlowTest, TheMasterLeavingKeepsTheOtherPlayersCharacterAndTakesItsHeartsAlong)
{
    TestClient& host = OtherWithRoom("Kai", RoomVocabulary::MakeRoomOptions("Kai's room", "", 0, true));
    // Set by the host, the fire player, so there are hearts in the room that must disappear when
    // it leaves.
    host.client.SetCustomProperties({{"fi", Rooms::Value(2)}});
    ReadyRoomInitialization& ready = JoinReadyRoom(host);
    ASSERT_FALSE(RoomVocabulary::LocalPlaysFire(Service()));
    ready.OnStartClick();
    ASSERT_TRUE(Until([&] { return ready.isReadyWater; }));

    host.client.LeaveRoom();
    // Becoming master and clearing the hearts are separate changes, so one wait covers both before
    // anything else is read.
    ASSERT_TRUE(Until([] { return Service().IsMasterClient() && RoomProperties().at("fi").AsInt() == 0; }));
    EXPECT_FALSE(RoomVocabulary::LocalPlaysFire(Service())) << "the remaining player changed character";
    // The remaining player is now master, and a master with "pl" false plays water. The value
    // therefore has to match the new master, or the switch would turn this player into fire.
    EXPECT_EQ(RoomProperties().at("pl").AsBool(), false);
    // The player's own mark is dropped too, so a new partner does not meet someone already marked
    // ready.
    EXPECT_FALSE(ready.isReadyWater);
    EXPECT_FALSE(ready.btnCheckedWater->ActiveSelf());
    EXPECT_FALSE(ready.btnPlay->ActiveSelf());
    EXPECT_EQ(ready.txtCount->text, ReadyRoomInitialization::WaitJoin);
    Frames(1);
    EXPECT_TRUE(ready.goWater->ActiveSelf());
    EXPECT_FALSE(ready.goFire->ActiveSelf());
}

TEST_F(LobbyFlowTest, AJoinerWhoArrivesDuringTheFadeIsSeenByTheReadyRoom)
{
    ListRoomInitialization& list = OpenRoomList();
    // Connected before the room is made, so nothing but the join itself has to fit into the short
    // fade.
    TestClient& joiner = OtherInRegion("Kai");
    list.OnMakeRoomClick();
    ASSERT_TRUE(Reach("NewMakeRoom"));
    Find<MakeRoomInitialization>("MakeRoom")->OnMakeRoomClick();
    ASSERT_TRUE(Until([] { return Service().InRoom(); }));
    // The make-room screen is fading out now; the other player joins meanwhile.
    joiner.client.JoinRoom(Service().CurrentRoom()->name);
    ASSERT_TRUE(Until([&] { return joiner.client.InRoom(); }));
    // Guards the test's own premise: if the ready room were already up, the checks below would
    // pass without touching the case they are meant for.
    ASSERT_FALSE(SceneShown("NewReadyRoom")) << "the join came too late to test the fade";
    ASSERT_TRUE(Reach("NewReadyRoom"));
    Frames(3);
    auto* ready = Find<ReadyRoomInitialization>("ReadyRoom");
    // The join happened before this screen existed, so it must look at who is already in the room
    // when it opens and not rely on a join event alone.
    EXPECT_TRUE(ready->btnPlay->ActiveSelf()) << "the master missed the joiner";
    EXPECT_FALSE(ready->txtCount->GetGameObject().ActiveSelf());
}

} // namespace
} // namespace Brenso::Game::Screens
