// The four lobby screens drawn by real OpenGL (SDL's offscreen driver when there is no display) on
// the narrowest, the usual and the widest screens, reached from the main menu as a player would
// against a real room server: the hub with its guide and its region list, the room list with a
// locked and a full room and the password dialog, the make-room screen and the ready room with
// both players. Every label of each screen lies inside the picture and no two overlap; the
// screenshots are written for a look.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "game/rooms/RoomService.h"
#include "game/rooms/RoomVocabulary.h"
#include "game/screens/CommonDialog.h"
#include "game/screens/ListRoomInitialization.h"
#include "game/screens/MainInitialization.h"
#include "game/screens/MainInitialize.h"
#include "game/screens/MakeRoomInitialization.h"
#include "game/screens/MultiplayerInitialize.h"
#include "game/screens/MultipayerInitialization.h"
#include "game/screens/ReadyRoomInitialization.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/World.h"
#include "platform/render/ImageCodec.h"
#include "platform/render/RenderSystem.h"
#include "platform/toolkit/TextMesh.h"
#include "platform/toolkit/ToolkitCamera.h"
#include "tests/game/lobby/LobbyServer.h"
#include "tests/support/GlScreenApp.h"
#include "tests/support/ProcessTempPath.h"
#include "tests/support/WaitBudget.h"

namespace Brenso::Game::Screens {
namespace {

using Screen = Brenso::Testing::ScreenSize;

// Used both as the step given to RunFrames and as the amount added to the time counters, so
// counted seconds equal the game's own seconds.
constexpr float Frame = 1.0f / 60.0f;

// Null when the object is absent or has no T, hence the ASSERT_NE after many of the lookups.
template <class T> T* Find(const char* object)
{
    Engine::GameObject* found = Engine::GameObject::Find(object);
    return found ? found->GetComponent<T>() : nullptr;
}

// One run per screen size. Each test drives the real screens in order, while the clients from
// `lobby` play the other devices; Until and Settle move both sides forward together. At each stop
// Shoot keeps a picture and ExpectLabelsInsideAndApart judges the layout from the labels' bounds,
// not from the pixels.
class LobbyScreensGlTest : public ::testing::TestWithParam<Screen> {
protected:
    void SetUp() override
    {
#if defined(__SANITIZE_ADDRESS__)
        GTEST_SKIP() << "GL driver allocations are reported as leaks under the sanitizers";
#endif
        // Without the room server no screen past the menu could be reached, so the test stops
        // here.
        ASSERT_TRUE(lobby.IsRunning());
        // The folder name depends on the process and the screen size, so runs side by side do not
        // share stored data, and anything left from earlier is removed before the app starts.
        data_ = Brenso::Testing::ProcessTempPath(std::string("brenso-lobby-gl-") + GetParam().name);
        std::filesystem::remove_all(data_);
        // A machine that cannot create a context says nothing about the layout, so the test is
        // skipped and not failed.
        if (!Brenso::Testing::StartGlScreenApp(GetParam(), data_))
            GTEST_SKIP() << "no OpenGL context on this machine";
        Manager::RoomService::Install();
        lobby.Connect();
    }
    void TearDown() override
    {
        // Runs even when SetUp skipped or failed, so there may be no app to stop and data_ may
        // still be empty. The folder goes last, after the app that uses it.
        Brenso::Testing::StopGlScreenApp();
        Manager::RoomService::Shutdown();
        std::filesystem::remove_all(data_);
    }

    // Frames (the other devices pumped too) until `done`; false once `seconds` of game time have
    // passed and as much wall time (scaled for slow builds). The screens' own delays count in game
    // time, which slow frames stretch; the server and the other devices answer in wall time.
    bool Until(const std::function<bool()>& done, float seconds)
    {
        const auto wallEnd = std::chrono::steady_clock::now() +
                             std::chrono::duration<float>(Brenso::Testing::WaitBudgetSeconds(seconds));
        // Goes on while either clock has time left. For 5 seconds that is at least 300 frames, and
        // if those pass quickly the loop continues until the wall budget is spent as well. The
        // condition is tested after a frame and a pump, so it sees fresh state.
        for (float t = 0; t < seconds || std::chrono::steady_clock::now() < wallEnd; t += Frame) {
            Engine::Application::RunFrames(1, Frame);
            lobby.PumpOthers();
            if (done())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // One last look, for a change that came in during the final sleep.
        return done();
    }
    bool ReachScene(const std::string& scene)
    {
        // The name alone is not enough: the scene can be active while "Veilmaster" still exists,
        // and a click or picture at that point would come too early.
        return Until(
            [&] { return Engine::SceneManager::ActiveSceneName() == scene && !Engine::GameObject::Find("Veilmaster"); },
            12.0f);
    }
    void Settle(int frames)
    {
        // Counts frames and nothing else, so 60 of them are one second of game time however long
        // they take to draw.
        for (int i = 0; i < frames; ++i) {
            Engine::Application::RunFrames(1, Frame);
            lobby.PumpOthers();
        }
    }

    void Shoot(const std::string& what)
    {
        const auto file =
            std::filesystem::path(::testing::TempDir()) / ("brenso-" + what + "-" + GetParam().name + ".png");
        // Draws once more, so the picture shows the state the test has just set up.
        Engine::Application::RunFrames(1, Frame);
        const auto pixels = Render::RenderSystem::Instance().ReadScreen();
        // Four bytes a pixel: 1280 by 720 must give 3,686,400 bytes. A mismatch ends this helper
        // before the writer gets a buffer of the wrong size, while the calling test goes on.
        ASSERT_EQ(pixels.size(), static_cast<std::size_t>(GetParam().width) * GetParam().height * 4) << what;
        EXPECT_TRUE(Render::WritePng(file, GetParam().width, GetParam().height, Render::TextureFormat::RGBA32, pixels))
            << what;
    }

    // Every shown label of the screen layer that reaches into the view lies wholly inside it, and
    // no two of them overlap.
    static void ExpectLabelsInsideAndApart(const std::string& what)
    {
        const auto* camera = Find<Toolkit::ToolkitCamera>("UICamera");
        ASSERT_NE(camera, nullptr) << what;
        // The view is centred on the origin, so its edges lie at plus and minus half its width and
        // height.
        const float halfWidth = camera->ViewWidth() / 2, halfHeight = camera->ViewHeight() / 2;
        struct Shown {
            std::string name;
            Engine::Rect bounds;
        };
        std::vector<Shown> labels;
        for (const auto& object : Engine::World::Get().Objects()) {
            // ActiveInHierarchy also leaves out labels whose parent is hidden, such as those of a
            // closed dialog.
            if (!object->ActiveInHierarchy() || object->Layer() != 5)
                continue;
            auto* mesh = object->GetComponent<Toolkit::TextMesh>();
            if (!mesh || mesh->Text().empty())
                continue;
            const Engine::Rect r = mesh->WorldBounds();
            // Skips labels wholly to the left or right of the view. One that crosses the edge is
            // kept and fails below. There is no such exception above or below: a label out of view
            // there counts as an error.
            if (r.XMax() < -halfWidth || r.x > halfWidth)
                continue; // pooled items of the neighbouring pages
            labels.push_back({object->Name(), r});
            EXPECT_TRUE(r.x >= -halfWidth && r.XMax() <= halfWidth && r.y >= -halfHeight && r.YMax() <= halfHeight)
                << what << ": \"" << mesh->Text() << "\" (" << object->Name() << ") leaves the screen";
        }
        // Keeps the check from passing on an empty or half-built screen, where there would be
        // nothing to compare.
        EXPECT_GT(labels.size(), 3u) << what;
        // Starting j at i + 1 compares each pair once and never a label with itself.
        for (std::size_t i = 0; i < labels.size(); ++i)
            for (std::size_t j = i + 1; j < labels.size(); ++j) {
                const Engine::Rect& a = labels[i].bounds;
                const Engine::Rect& b = labels[j].bounds;
                // Two boxes are apart if a gap exists on either axis. Because of <=, labels that
                // merely touch are accepted.
                const bool apart = a.XMax() <= b.x || b.XMax() <= a.x || a.YMax() <= b.y || b.YMax() <= a.y;
                EXPECT_TRUE(apart) << what << ": " << labels[i].name << " overlaps " << labels[j].name;
            }
    }

    static bool Spinning()
    {
        // Copes with there being no dialog yet, which counts as not spinning, so it can be asked
        // during any wait.
        CommonDialog* dialog = CommonDialog::Instance();
        return dialog && dialog->IsSpinning();
    }

    // Built with the fixture, before SetUp, which is why SetUp can ask at once whether it is
    // running.
    Testing::LobbyServer lobby;
    std::filesystem::path data_;
};

TEST_P(LobbyScreensGlTest, MenuLeadsThroughHubRoomListMakeRoomAndReadyRoomWithEveryLabelOnScreen)
{
    // Rooms of other players: one behind a password, one full.
    auto& locked = lobby.Other("Kai");
    auto& fullA = lobby.Other("Mia");
    auto& fullB = lobby.Other("Ole");
    for (auto* other : {&locked, &fullA, &fullB})
        ASSERT_TRUE(other->client.ConnectToRegionMaster("eu"));
    // All three connect at the same time and share one wait, so the test does not spend a separate
    // wait on each.
    ASSERT_TRUE(Until(
        [&] {
            return locked.client.IsConnectedAndReady() && fullA.client.IsConnectedAndReady() &&
                   fullB.client.IsConnectedAndReady();
        },
        5.0f));
    locked.client.CreateRoom(Manager::RoomVocabulary::MakeRoomOptions("Kai's room", "Secret", 4, true));
    fullA.client.CreateRoom(Manager::RoomVocabulary::MakeRoomOptions("Mia's room", "", 0, false));
    // Both creations must be confirmed first, because the next line reads the name of Mia's room.
    ASSERT_TRUE(Until([&] { return locked.client.InRoom() && fullA.client.InRoom(); }, 5.0f));
    fullB.client.JoinRoom(fullA.client.CurrentRoom()->name);
    ASSERT_TRUE(Until([&] { return fullB.client.InRoom(); }, 5.0f));

    ASSERT_TRUE(Engine::SceneManager::LoadSceneNow("Loading"));
    ASSERT_TRUE(ReachScene("NewMain")) << "the loading screen never opened the menu";
    // About 1.2 seconds of game time on the menu before its button is used.
    Settle(70);
    MainInitialization::Instance()->OnMultiplayerClick();
    ASSERT_TRUE(ReachScene("NewMultiplayer"));
    auto* hub = Find<MultipayerInitialization>("Multiplayer");
    ASSERT_NE(hub, nullptr);
    // The filled row shows that results arrived, and the stopped spinner that the hub is ready for
    // clicks.
    ASSERT_TRUE(Until([&] { return !hub->regionList[0]->nameValue.empty() && !Spinning(); }, 8.0f))
        << "the region pings never ended";
    Settle(10);
    // Taken before the region list is opened, since opening it puts the guide away.
    Shoot("hub-guide");
    hub->OnRegionChoiceClick();
    Settle(3);
    Shoot("hub-regions");
    // The other players are in "eu".
    for (const auto& row : hub->regionList)
        if (row->nameValue == "eu")
            hub->OnRegionClick(row->GetGameObject().GetComponent<Toolkit::TouchItem>());
    // Also catches the case where no row was named "eu": nothing would have been clicked and the
    // list would still be open.
    ASSERT_FALSE(hub->regionHolder->ActiveSelf()) << "a row click closes the list";
    Settle(3);
    Shoot("hub");
    // The labels are judged with guide and region list closed; the two states before this are kept
    // as pictures only.
    ExpectLabelsInsideAndApart("hub");

    hub->OnVsWorldClick();
    ASSERT_TRUE(ReachScene("NewListRoom"));
    auto* list = Find<ListRoomInitialization>("ListRoom");
    ASSERT_NE(list, nullptr);
    // Room lists come on the server's schedule, which a loaded machine stretches: a generous bound.
    ASSERT_TRUE(Until([&] { return list->dataSetListRoom->TotalElement() == 2; }, 20.0f))
        << "the rooms never showed: " << list->dataSetListRoom->TotalElement() << " shown, "
        << Manager::RoomService::Client().RoomList().size() << " listed in "
        << Manager::RoomService::Client().CurrentRegion() << ", "
        << Rooms::StateName(Manager::RoomService::Client().State());
    Settle(10);
    Shoot("room-list");
    ExpectLabelsInsideAndApart("room list");
    // Opened directly and not through a locked row, as only its look matters here. It is cancelled
    // before the next click on the list.
    list->dialogPassword->GetGameObject().SetActive(true);
    Settle(3);
    Shoot("password");
    list->dialogPassword->OnCancelClick();

    list->OnMakeRoomClick();
    ASSERT_TRUE(ReachScene("NewMakeRoom"));
    // 80 frames make about 1.3 seconds, enough for the name to be in its field when the labels are
    // measured.
    Settle(80); // the room name comes a second after the screen opens
    Shoot("make-room");
    ExpectLabelsInsideAndApart("make room");

    Find<MakeRoomInitialization>("MakeRoom")->OnMakeRoomClick();
    ASSERT_TRUE(ReachScene("NewReadyRoom"));
    auto& joiner = lobby.Other("Zoe");
    // Follows the region this device is really in, since a room can be joined by name only from
    // its own region.
    ASSERT_TRUE(joiner.client.ConnectToRegionMaster(Manager::RoomService::Client().CurrentRegion()));
    ASSERT_TRUE(Until([&] { return joiner.client.IsConnectedAndReady(); }, 5.0f));
    joiner.client.JoinRoom(Manager::RoomService::Client().CurrentRoom()->name);
    auto* ready = Find<ReadyRoomInitialization>("ReadyRoom");
    ASSERT_NE(ready, nullptr);
    // The play button appears once the master has noticed the second player, so both are on the
    // picture.
    ASSERT_TRUE(Until([&] { return ready->btnPlay->ActiveSelf(); }, 5.0f)) << "the master never saw the joiner";
    Settle(10);
    Shoot("ready-room");
    ExpectLabelsInsideAndApart("ready room");
}

// The older multiplayer screen, reached from the older main screen: its regions, a lobby with
// more rooms than rows, and a room of three.
TEST_P(LobbyScreensGlTest, OlderMultiplayerScreenShowsRegionsRoomsAndPlayersWithEveryLabelOnScreen)
{
    // Holds pointers to clients while more are being added, so it relies on lobby.Other leaving
    // earlier clients where they are. The first five make rooms and the last two join later.
    std::vector<Rooms::Testing::TestClient*> others;
    for (const char* nick : {"Kai", "Mia", "Ole", "Ida", "Eli", "Zoe", "Max"}) {
        others.push_back(&lobby.Other(nick));
        ASSERT_TRUE(others.back()->client.ConnectToRegionMaster("eu"));
    }
    ASSERT_TRUE(Until(
        [&] {
            return std::all_of(others.begin(), others.end(),
                               [](auto* other) { return other->client.IsConnectedAndReady(); });
        },
        5.0f));
    // Five rooms for the four rows.
    for (std::size_t k = 0; k < 5; ++k)
        others[k]->client.CreateRoom(Manager::RoomVocabulary::OlderScreenOptions(0));
    // Covers exactly the five that create rooms; Zoe and Max stay outside until this device has a
    // room.
    ASSERT_TRUE(Until(
        [&] { return std::all_of(others.begin(), others.begin() + 5, [](auto* o) { return o->client.InRoom(); }); },
        5.0f));

    // Starts through the loading screen like the other test, and only then swaps the new menu for
    // the older main screen.
    ASSERT_TRUE(Engine::SceneManager::LoadSceneNow("Loading"));
    ASSERT_TRUE(ReachScene("NewMain")) << "the loading screen never opened the menu";
    ASSERT_TRUE(Engine::SceneManager::LoadSceneNow("Main"));
    Settle(10);
    Find<MainInitialize>("Main")->OnMultiplayerClick();
    ASSERT_TRUE(ReachScene("Multiplayer"));
    auto* screen = Find<MultiplayerInitialize>("Multiplayer");
    ASSERT_NE(screen, nullptr);
    // This screen has a loading sign of its own, so it is asked here instead of the common dialog.
    ASSERT_TRUE(Until([&] { return !screen->refRegionList[0]->nameValue.empty() && !screen->IsLoadingShown(); }, 8.0f))
        << "the region pings never ended";
    Settle(10);
    Shoot("older-multiplayer");
    ExpectLabelsInsideAndApart("older multiplayer");
    screen->OnShowRegionsClick();
    Settle(3);
    Shoot("older-multiplayer-regions");
    for (const auto& row : screen->refRegionList)
        if (row->nameValue == "eu")
            screen->OnRegionClick(row->GetGameObject().GetComponent<Toolkit::TouchItem>());
    // Still open would mean that no row carried "eu" or that the click did not close the list.
    ASSERT_FALSE(screen->refHolderRegion->ActiveSelf());

    screen->inputPlayerName->SetText("Ember");
    screen->OnConnectMasterServiceClick();
    // Index 3 is the last of the four rows, so once it shows, the list is as full as it can get
    // and the fifth room has no row.
    ASSERT_TRUE(Until([&] { return screen->refRoomUI[3]->GetGameObject().ActiveSelf(); }, 20.0f))
        << "the rooms never showed";
    Settle(10);
    Shoot("older-multiplayer-rooms");
    ExpectLabelsInsideAndApart("older multiplayer rooms");

    screen->OnCreateRoomClick();
    Rooms::RoomClient& service = Manager::RoomService::Client();
    ASSERT_TRUE(Until([&] { return service.InRoom(); }, 5.0f));
    // Zoe and Max, at indexes 5 and 6, join by name, which is why the wait for this device's own
    // room comes first.
    for (std::size_t k = 5; k < 7; ++k)
        others[k]->client.JoinRoom(service.CurrentRoom()->name);
    // With this device and the two joiners the room holds three, so the row at index 2 is the last
    // to appear.
    ASSERT_TRUE(Until([&] { return screen->refPlayerList[2]->GetGameObject().ActiveSelf(); }, 5.0f))
        << "the room never held three players";
    Settle(10);
    Shoot("older-multiplayer-room");
    ExpectLabelsInsideAndApart("older multiplayer room");
}

// All three share a height of 720 and differ in width, from 960 (4:3) to 1680 (about 2.33 to 1).
// The short name ends up in the test name, the data folder and the picture's file name, so it must
// be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Screens, LobbyScreensGlTest,
                         ::testing::Values(Screen{960, 720, "4x3"}, Screen{1280, 720, "16x9"},
                                           Screen{1680, 720, "21x9"}),
                         [](const auto& info) { return std::string("Aspect") + info.param.name; });

} // namespace
} // namespace Brenso::Game::Screens
