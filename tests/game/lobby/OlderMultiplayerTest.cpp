// The older multiplayer screen "Multiplayer" against a real room server, headless, with other
// devices as plain room clients: the region a tie of pings picks, the countdown that loads the
// level, the rows that hold only what fits, and who may start the match and who counts down in a
// room of three.
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/rooms/RoomKeys.h"
#include "game/rooms/RoomVocabulary.h"
#include "game/screens/MultiplayerInitialize.h"
#include "game/screens/UpperCase.h"
#include "game/services/GameConfig.h"
#include "platform/engine/Application.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Settings.h"
#include "tests/game/lobby/LobbyFixture.h"

namespace Brenso::Game::Screens {
namespace {

using Manager::GameConfig;
using Rooms::Testing::TestClient;

// The one client the game's own code uses, set up by LobbyServer::Connect. The tests read this
// device's state from it, while the other devices have clients of their own.
Rooms::RoomClient& Service() { return Manager::RoomService::Client(); }

// Only the object's own active flag is read, not those of its parents, and a null part counts as
// not shown.
bool Shown(const Engine::Component* part) { return part && part->GetGameObject().ActiveSelf(); }
bool Shown(const Engine::Ref<Engine::GameObject>& object) { return object && object->ActiveSelf(); }

class OlderMultiplayerTest : public Testing::LobbyFixture {
protected:
    // The screen once its region pings have ended.
    MultiplayerInitialize& Open()
    {
        // The scene needs one frame before its root is looked up by name.
        EXPECT_TRUE(Engine::SceneManager::LoadSceneNow(MultiplayerInitialize::SceneName));
        Frames(1);
        Engine::GameObject* root = Engine::GameObject::Find("Multiplayer");
        auto* screen = root ? root->GetComponent<MultiplayerInitialize>() : nullptr;
        EXPECT_NE(screen, nullptr);
        // Both conditions have to hold: the first region row has its name, and the loading display
        // is gone. Either one alone could be true while the pings are still running.
        EXPECT_TRUE(Until([&] { return !screen->refRegionList[0]->nameValue.empty() && !screen->IsLoadingShown(); }))
            << "the pings never ended";
        return *screen;
    }
    // The screen in the lobby of the stored region under this name.
    MultiplayerInitialize& OpenInLobby(const std::string& name)
    {
        MultiplayerInitialize& screen = Open();
        screen.inputPlayerName->SetText(name);
        screen.OnConnectMasterServiceClick();
        EXPECT_TRUE(Until([] { return Service().InLobby(); })) << "the lobby was never joined";
        return screen;
    }
    // The region is read from the settings at the moment of the call. The screen has to be open by
    // then, so that its ping result is stored and the other device goes to the same region.
    TestClient& Other(const std::string& nick)
    {
        TestClient& other = lobby.Other(nick);
        EXPECT_TRUE(other.client.ConnectToRegionMaster(Engine::Settings::GetString(GameConfig::BEST_REGION)));
        EXPECT_TRUE(Until([&] { return other.client.IsConnectedAndReady(); }));
        return other;
    }
    // Fills a room of the older screen in this order of joining; "me" is this device, which
    // needs the screen in the lobby first. The first one makes the room.
    void FillRoom(MultiplayerInitialize& screen, const std::vector<std::string>& order)
    {
        // Stays empty until the first in the order has made the room. After that it holds the
        // room's name, which the later ones join by.
        std::string room;
        for (const std::string& who : order) {
            if (who == "me") {
                if (room.empty())
                    screen.OnCreateRoomClick();
                else
                    Service().JoinRoom(room);
                // Each joiner is waited for before the next one starts. That fixes the order of
                // joining, and with it who is master, and CurrentRoom is only dereferenced once
                // there is a room.
                EXPECT_TRUE(Until([] { return Service().InRoom(); }));
                room = Service().CurrentRoom()->name;
            } else {
                TestClient& other = Other(who);
                others[who] = &other;
                if (room.empty())
                    other.client.CreateRoom(Manager::RoomVocabulary::OlderScreenOptions(0));
                else
                    other.client.JoinRoom(room);
                EXPECT_TRUE(Until([&] { return other.client.InRoom(); }));
                room = other.client.CurrentRoom()->name;
            }
        }
        const std::size_t everyone = order.size();
        // The count is read on this device, which learns of the others' joins later than they do
        // themselves. The order must therefore contain "me", or the wait runs out with no current
        // room here.
        EXPECT_TRUE(
            Until([&] { return Service().CurrentRoom() && Service().CurrentRoom()->PlayerCount() == everyone; }));
    }
    // Gives the names in row order. Hidden rows are skipped, so text left in them from an earlier
    // list does not count.
    std::vector<std::string> PlayerRows(const MultiplayerInitialize& screen) const
    {
        std::vector<std::string> shown;
        for (const auto& row : screen.refPlayerList)
            if (Shown(row.Get()))
                shown.push_back(row->nameTextMesh->text);
        return shown;
    }

    // Borrowed pointers by nickname. LobbyServer owns each client through a unique_ptr, so the
    // addresses stay the same when its vector grows.
    std::map<std::string, TestClient*> others;
};

TEST_F(OlderMultiplayerTest, TheFastestRegionIsStoredWithATieGoingToTheLaterOne)
{
    MultiplayerInitialize& screen = Open();
    // A marker written after the screen has opened. The last case below stores "au" as the best
    // region, so "asia" would be lost at the end if ApplyPings also wrote this key.
    Engine::Settings::SetString(GameConfig::REGION_CONNECTION, "asia");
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
    // With eu 80 and us 80 the later us wins, and with eu 40 and asia 40 asia wins although us
    // with 90 lies between them. In the last case au has the lowest ping, 20, but is fifth in a
    // list shown on four rows, so the choice has to look at the whole list.
    for (const Case& c :
         {Case{"tie", regions({{"eu", 80}, {"us", 80}, {"asia", 120}}), "us"},
          Case{"tie of the first and the last", regions({{"eu", 40}, {"us", 90}, {"asia", 40}}), "asia"},
          Case{"fifth without a row", regions({{"eu", 50}, {"us", 60}, {"asia", 70}, {"sa", 80}, {"au", 20}}), "au"}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(screen.ApplyPings(c.regions), c.best);
        EXPECT_EQ(Engine::Settings::GetString(GameConfig::BEST_REGION), c.best);
        EXPECT_EQ(screen.selectedRegion->text, UpperCase(c.best));
        ASSERT_EQ(screen.refRegionList.size(), 4u);
        // Bounded by both sizes: three regions leave the fourth row unchecked, and five regions
        // end at the fourth row. Rows keep the order of the list, not that of the pings.
        for (std::size_t i = 0; i < screen.refRegionList.size() && i < c.regions.size(); ++i)
            EXPECT_EQ(screen.refRegionList[i]->nameValue, c.regions[i].code);
    }
    EXPECT_EQ(Engine::Settings::GetString(GameConfig::REGION_CONNECTION), "asia") << "the new lobby's region stays";

    // A row click picks its region, and the panel opens only outside the master client's seat.
    screen.OnShowRegionsClick();
    ASSERT_TRUE(Shown(screen.refHolderRegion));
    // The second row holds "us" from the last case, while the stored best region is "au", so the
    // change can only come from the click.
    screen.OnRegionClick(screen.refRegionList[1]->GetGameObject().GetComponent<Toolkit::TouchItem>());
    EXPECT_EQ(Engine::Settings::GetString(GameConfig::BEST_REGION), "us");
    EXPECT_EQ(screen.selectedRegion->text, "US");
    EXPECT_FALSE(Shown(screen.refHolderRegion));
}

TEST_F(OlderMultiplayerTest, CountdownShowsThreeTwoOneAndLoadsTheLevelInTheFrameThreeSecondsHavePassed)
{
    MultiplayerInitialize& screen = OpenInLobby("Ember");
    FillRoom(screen, {"me", "Tide"});
    ASSERT_TRUE(Shown(screen.btnStartGame)) << "the master client has the play button";
    std::vector<std::string> loads;
    // The loader only notes the scene's name, so the screen stays in place and can still be
    // checked after the countdown.
    Service().SetSceneLoader([&](const std::string& scene) { loads.push_back(scene); });

    screen.OnStartGameClick();
    ASSERT_TRUE(screen.toStart) << "the call to all runs on the sender at once";
    EXPECT_FALSE(Shown(screen.btnStartGame));
    EXPECT_TRUE(Shown(screen.countNumber.Get()));
    // A quarter second is exact in binary: the twelfth frame is the one in which 3 s have passed.
    constexpr float Step = 0.25f;
    for (int frame = 1; frame <= 12; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        Engine::Application::RunFrames(1, Step);
        const float elapsed = Step * static_cast<float>(frame);
        if (frame < 12) {
            // Frame 1 has 0.25 s behind it and shows 3, frame 4 has 1 s and shows 2, frames 8 to
            // 11 show 1. Frame 12 would give 0, but by then the level is loading, so its text is
            // left out.
            EXPECT_EQ(screen.countNumber->text, std::to_string(3 - static_cast<int>(std::floor(elapsed))));
            EXPECT_TRUE(loads.empty());
        }
    }
    EXPECT_EQ(loads, std::vector<std::string>{"Level"});
    EXPECT_FALSE(screen.toStart);
    Engine::Application::RunFrames(3, Step);
    EXPECT_EQ(loads.size(), 1u) << "the level loads once";
}

TEST_F(OlderMultiplayerTest, RoomsAndPlayersBeyondTheRowsAreNotListed)
{
    MultiplayerInitialize& screen = OpenInLobby("Ember");
    ASSERT_EQ(screen.refRoomUI.size(), 4u);
    std::vector<Rooms::RoomInfo> rooms;
    for (int k = 0; k < 6; ++k)
        rooms.push_back({"room-" + std::to_string(k), 1, 3, true, {}});
    screen.ShowRooms(rooms);
    // Six rooms meet four rows: room-0 to room-3 are shown in order, room-4 and room-5 are
    // dropped.
    for (std::size_t k = 0; k < screen.refRoomUI.size(); ++k) {
        EXPECT_TRUE(Shown(screen.refRoomUI[k].Get())) << k;
        EXPECT_EQ(screen.refRoomUI[k]->IdRoom, rooms[k].name);
        EXPECT_EQ(screen.refRoomUI[k]->txtRoomName->text, rooms[k].name);
    }
    EXPECT_FALSE(Shown(screen.noRoom.Get()));
    // Fewer rooms: the rows left over go.
    screen.ShowRooms({rooms[5]});
    // The first row held room-0 before, so this also shows that a row in use is filled anew.
    EXPECT_EQ(screen.refRoomUI[0]->txtRoomName->text, "room-5");
    EXPECT_FALSE(Shown(screen.refRoomUI[1].Get()));
    screen.ShowRooms({});
    EXPECT_TRUE(Shown(screen.noRoom.Get()));

    // A room of three, shown on all three rows and then on two.
    FillRoom(screen, {"me", "Tide", "Rain"});
    EXPECT_EQ(PlayerRows(screen), (std::vector<std::string>{"Ember", "Tide", "Rain"}));
    EXPECT_FALSE(Shown(screen.btnCreateRoom));
    EXPECT_EQ(Service().CurrentRoom()->properties.at(Manager::RoomKeys::OlderText), Rooms::Value("hehe1"));
    // Taking a row off the list leaves two rows for three players. Nothing changed in the room, so
    // the refresh has to be called by hand.
    screen.refPlayerList.pop_back();
    screen.RefreshPlayers();
    EXPECT_EQ(PlayerRows(screen), (std::vector<std::string>{"Ember", "Tide"}));
    // A player who leaves leaves the list.
    others["Tide"]->client.LeaveRoom();
    // Rain had no row while Tide was there and now moves up to the second. No refresh is called
    // here: the screen has to follow the leave by itself once it arrives through the server.
    ASSERT_TRUE(Until([&] { return PlayerRows(screen) == std::vector<std::string>{"Ember", "Rain"}; }));
}

TEST_F(OlderMultiplayerTest, TheMasterStartsAMatchOfTwoAndAThirdPlayerStaysInTheRoom)
{
    struct Case {
        const char* name;
        std::vector<std::string> joined; // in order; the first makes the room and is master
        std::string caller;              // who sends "StartMatch"
        bool countsDown;
    };
    // This device counts down when the call comes from the master, the room has at least two
    // players and this device is among the first two to join.
    const std::vector<Case> cases = {
        {"the master alone", {"me"}, "me", false},
        {"the master with two others", {"me", "Tide", "Rain"}, "me", true},
        {"the second player of three", {"Kai", "me", "Rain"}, "Kai", true},
        {"the third player of three", {"Kai", "Tide", "me"}, "Kai", false},
        {"a call from a player who is not master", {"Kai", "me"}, "Kai2", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The test framework has already run SetUp once, so each case first ends the previous
        // setup and then starts its own. The last one is ended by the framework. The map belongs
        // to this class and is cleared separately.
        TearDown();
        SetUp();
        others.clear();
        MultiplayerInitialize& screen = OpenInLobby("Ember");
        std::vector<std::string> joined = c.joined;
        // Kai2 joins third, after Kai and this device. The room is then full enough and this
        // device is second, so the caller not being master is what prevents the countdown.
        if (c.caller == "Kai2")
            joined.push_back("Kai2");
        FillRoom(screen, joined);
        if (c.caller == "me")
            screen.OnStartGameClick();
        else
            others.at(c.caller)->client.Call(Manager::RemoteCallNames::StartMatch, Rooms::CallTarget::All);
        // The result is not checked, because the cases without a countdown are meant to use up the
        // whole wait. The others end it as soon as toStart is set, well before the countdown
        // clears it again.
        Until([&] { return screen.toStart; }, 1.0f);
        EXPECT_EQ(screen.toStart, c.countsDown);
        EXPECT_EQ(Shown(screen.countNumber.Get()), c.countsDown);
    }
}

} // namespace
} // namespace Brenso::Game::Screens
