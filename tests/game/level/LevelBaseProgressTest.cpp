// The level's player record: the cloud read at the lockstep start, stored progress and the record
// written after a win, bought hearts paid in gold, the level-end analytics, the level music and
// the room the level plays in.
// Each case wakes a bare level and its HUD in an offline room on a fresh engine and calls the
// lockstep callbacks the way the match would.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <unistd.h>

#include "game/framework/ResourceManager.h"
#include "game/rooms/MatchRoom.h"
#include "game/rooms/RoomService.h"
#include "game/level/LevelBase.h"
#include "game/screens/CameraUI.h"
#include "game/screens/LevelAnalytics.h"
#include "game/services/Funcs.h"
#include "game/services/GameConfig.h"
#include "game/services/SavoroX.h"
#include "game/services/SoundPool.h"
#include "game/services/User.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/cloud/CloudApp.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Settings.h"
#include "platform/rooms/RoomClient.h"
#include "tests/support/OfflineRoom.h"

// The room server the online cases start; the game's build makes it beside these tests.
#define BRENSO_SERVER_EXE BRENSO_BINARY_DIR "/server/app/brenso-server"
#include "tests/server/ServerProcess.h"

using namespace Brenso;
using namespace Brenso::Game;
using Game::Level::LevelBase;
using Game::Manager::GameConfig;

namespace {

constexpr const char* Id = "0123456789abcdef0123456789abcdef";

struct Record {
    int progress = 0, gold = 0, skips = 0;
    bool operator==(const Record&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Record& r)
{
    return out << "{progress " << r.progress << ", gold " << r.gold << ", skips " << r.skips << "}";
}

class LevelBaseProgressTest : public ::testing::Test {
protected:
    std::unique_ptr<Rooms::RoomClient> room;
    LevelBase* level = nullptr;
    Screens::CameraUI* hud = nullptr;
    Manager::ResourceManager* resources = nullptr;

    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        data_ = std::filesystem::temp_directory_path() /
                ("brenso-levelbase-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(data_);
        Engine::ApplicationOptions options;
        options.headless = true;
        options.dataPath = data_;
        Engine::Application::Init(options);
        room = std::make_unique<Rooms::RoomClient>();
        Engine::Settings::SetString(GameConfig::UUID_KEY, Id);
        // The kept resource manager carries the run's cloud flag.
        Engine::GameObject* services = Engine::GameObject::Create("ResourceManager");
        resources = services->AddComponent<Manager::ResourceManager>();
        resources->backendInitialized = true;
    }

    void TearDown() override
    {
        Manager::MatchRoom::Set(nullptr);
        Engine::Application::Shutdown();
        // Finishes the cloud client's queued work before its folder goes.
        Cloud::CloudApp::SetDefaultInstance(nullptr);
        room.reset();
        std::filesystem::remove_all(data_);
    }

    // The offline room of single play with these properties, the HUD and a woken level.
    void Wake(Rooms::Properties properties = {})
    {
        Brenso::Testing::EnterOfflineRoom(*room, std::move(properties));
        WakeIn(*room);
    }

    // The HUD and a woken level on a device in the client's room.
    void WakeIn(Rooms::RoomClient& client)
    {
        Manager::MatchRoom::Set(&client);
        hud = Engine::GameObject::Create("HUD")->AddComponent<Screens::CameraUI>();
        level = Engine::GameObject::Create("Level")->AddComponent<LevelBase>();
    }

    static Cloud::RealtimeDatabase& Database() { return Cloud::CloudApp::DefaultInstance().Database(); }

    static void StoreRecord(const Record& r)
    {
        Manager::User user(Id);
        user.breakingLevelId = r.progress;
        user.gold = r.gold;
        user.skipNumber = r.skips;
        Manager::Funcs::writeNewUser(user);
        Database().Drain();
    }

    // The record as the database holds it now; nullopt when there is none.
    static std::optional<Record> StoredRecord()
    {
        Database().Drain();
        auto read = Database().GetReference(Manager::Funcs::UsersPath).Child(Id).GetValueAsync();
        EXPECT_TRUE(read.Wait(std::chrono::seconds(5)));
        if (!read.Result().Exists())
            return std::nullopt;
        const Manager::User user = Manager::User::FromRecord(Id, read.Result());
        return Record{user.breakingLevelId, user.gold, user.skipNumber};
    }

    static int StoredProgress() { return Engine::Settings::GetInt(GameConfig::BREAKED_LEVEL_KEY, 0); }

    // The lockstep start, then frames until its cloud read has called back.
    void StartAndRead()
    {
        level->OnLockstepStart();
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!level->progress.recordReadCompleted && std::chrono::steady_clock::now() < end)
            Engine::Application::RunFrames(1, 1.0f / 60.0f);
        ASSERT_TRUE(level->progress.recordReadCompleted);
    }

    void End(int levelId, bool won)
    {
        level->levelId = levelId;
        level->isFinishLevel = won;
        level->OnLockstepEnded();
    }

    static std::vector<std::string> LevelEndEvents()
    {
        std::vector<std::string> texts;
        for (const auto& event : Cloud::CloudApp::DefaultInstance().GetAnalytics().RecordedEvents()) {
            EXPECT_EQ(event.name, Cloud::Analytics::EventLevelEnd);
            EXPECT_EQ(event.parameterName, Cloud::Analytics::ParameterSuccess);
            texts.push_back(event.parameterValue.get<std::string>());
        }
        return texts;
    }

private:
    std::filesystem::path data_;
};

// ---------------------------------------------------------------------------- progress after a win

struct WinCase {
    const char* name;
    std::optional<Record> before; // the cloud record before the level starts
    int storedBefore;             // "BREAKED_LEVEL_KEY" before the level starts
    int levelId;
    int goldAfterRead;
    int storedAfter;
    std::optional<Record> after;
};

void PrintTo(const WinCase& c, std::ostream* out) { *out << c.name; }

class LevelBaseWinTest : public LevelBaseProgressTest, public ::testing::WithParamInterface<WinCase> {};

TEST_P(LevelBaseWinTest, StoredProgressAndRecordAfterTheWin)
{
    const WinCase& c = GetParam();
    if (c.before)
        StoreRecord(*c.before);
    Engine::Settings::SetInt(GameConfig::BREAKED_LEVEL_KEY, c.storedBefore);
    Wake();
    StartAndRead();
    EXPECT_EQ(level->progress.gold, c.goldAfterRead);
    End(c.levelId, true);
    EXPECT_EQ(StoredProgress(), c.storedAfter);
    EXPECT_EQ(StoredRecord(), c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LevelBaseWinTest,
    ::testing::Values(
        // No record yet: the read completes empty, so the win writes one with no gold.
        WinCase{"FirstRunWithoutRecord", std::nullopt, 0, 0, 0, 1, Record{1, 0, 0}},
        WinCase{"HighestUnlockedLevelOpensTheNext", Record{3, 70, 2}, 3, 3, 70, 4, Record{4, 70, 2}},
        WinCase{"LevelBelowTheHighestChangesNothing", Record{4, 70, 2}, 4, 2, 70, 4, Record{4, 70, 2}},
        // The record is ahead of this device (another installation's progress came back).
        WinCase{"RecordAheadRaisesTheDeviceFirst", Record{5, 30, 1}, 0, 5, 30, 6, Record{6, 30, 1}},
        // A lost level-end write left the record behind: the device keeps what it had.
        WinCase{"RecordBehindNeverLowersTheDevice", Record{2, 30, 1}, 6, 6, 30, 7, Record{7, 30, 1}},
        WinCase{"LastLevelReachesTwenty", Record{19, 10, 0}, 19, 19, 10, 20, Record{20, 10, 0}},
        WinCase{"RecordPastTheLastLevelIsCapped", Record{25, 10, 0}, 3, 2, 10, 20, Record{25, 10, 0}},
        // An edited settings file: the stored value is read back into 0..20 before it counts.
        WinCase{"NegativeStoredProgressCountsAsNone", std::nullopt, -7, 0, 0, 1, Record{1, 0, 0}}),
    [](const ::testing::TestParamInfo<WinCase>& info) { return std::string(info.param.name); });

TEST_F(LevelBaseProgressTest, ALossChangesNeitherStoredProgressNorTheRecord)
{
    StoreRecord({3, 70, 2});
    Engine::Settings::SetInt(GameConfig::BREAKED_LEVEL_KEY, 3);
    Wake();
    StartAndRead();
    End(3, false);
    EXPECT_EQ(StoredProgress(), 3);
    EXPECT_EQ(StoredRecord(), (Record{3, 70, 2}));
}

TEST_F(LevelBaseProgressTest, WithoutACompletedReadTheWinWritesNoRecord)
{
    struct Case {
        const char* name;
        bool failRead;
    };
    for (const Case c : {Case{"failed", true}, Case{"not yet completed", false}}) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        StoreRecord({3, 70, 2});
        Engine::Settings::SetInt(GameConfig::BREAKED_LEVEL_KEY, 5);
        Wake();
        // A slow read is still on its way when the level ends.
        Database().ScriptNextRead(
            c.failRead ? Cloud::ReadScript{Cloud::ReadScript::Outcome::Fail, {}}
                       : Cloud::ReadScript{Cloud::ReadScript::Outcome::Read, std::chrono::milliseconds(300)});
        level->OnLockstepStart();
        if (c.failRead) {
            Database().Drain();
            Engine::Application::RunFrames(10, 1.0f / 60.0f);
        }
        ASSERT_FALSE(level->progress.recordReadCompleted);
        End(5, true);
        EXPECT_EQ(level->progress.gold, 0);
        EXPECT_EQ(StoredProgress(), 6) << "the device still keeps the opened level";
        EXPECT_EQ(StoredRecord(), (Record{3, 70, 2})) << "gold and skips would have been written as 0";
    }
}

// ---------------------------------------------------------------------------- the room it plays in

// The lobby and the single-play pages make the room in the room service's client; with no driver
// naming another, the level and the HUD both play in that one.
TEST_F(LevelBaseProgressTest, WithNoRoomNamedTheLevelAndItsHudPlayInTheRoomServicesRoom)
{
    Rooms::RoomClient& service = Manager::RoomService::Client();
    Brenso::Testing::EnterOfflineRoom(service, {{"l", Rooms::Value(25)}});
    Manager::MatchRoom::Set(nullptr);
    hud = Engine::GameObject::Create("HUD")->AddComponent<Screens::CameraUI>();
    level = Engine::GameObject::Create("Level")->AddComponent<LevelBase>();
    level->OnLockstepStart();
    EXPECT_NE(level->startError.find("\"l\""), std::string::npos) << "the level read the service's room";
    hud->OnBtnLeaveRoomClick();
    service.Pump();
    EXPECT_FALSE(service.InRoom()) << "the HUD left the same room";
    Manager::RoomService::Shutdown();
}

// Two devices in one room of a real room server: only the master raises progress and writes.
TEST_F(LevelBaseProgressTest, OnlineWinRaisesProgressOnlyOnTheMaster)
{
    if (!std::filesystem::exists(BRENSO_SERVER_EXE))
        GTEST_SKIP() << "brenso-server is not built";
    Rooms::Testing::ServerProcess server;
    ASSERT_TRUE(server.IsRunning());
    Rooms::RoomClient master, joiner;
    auto pumpUntil = [&](const std::function<bool()>& done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done() && std::chrono::steady_clock::now() < end) {
            master.Pump();
            joiner.Pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    };
    for (Rooms::RoomClient* client : {&master, &joiner}) {
        client->Settings().appId = "brenso-level-test";
        client->Settings().nameServerPort = server.Port();
        ASSERT_TRUE(client->ConnectToRegionMaster("eu"));
        ASSERT_TRUE(pumpUntil([&] { return client->IsConnectedAndReady(); }));
    }
    ASSERT_TRUE(master.CreateRoom(Rooms::RoomOptions{}));
    ASSERT_TRUE(pumpUntil([&] { return master.InRoom(); }));
    ASSERT_TRUE(joiner.JoinRoom(master.CurrentRoom()->name));
    ASSERT_TRUE(pumpUntil([&] { return joiner.InRoom() && master.CurrentRoom()->PlayerCount() == 2; }));

    struct Case {
        const char* name;
        Rooms::RoomClient* device;
        int storedAfter;
        std::optional<Record> recordAfter;
    };
    for (const Case c :
         {Case{"other client", &joiner, 3, Record{3, 70, 2}}, Case{"master", &master, 4, Record{4, 70, 2}}}) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        StoreRecord({3, 70, 2});
        Engine::Settings::SetInt(GameConfig::BREAKED_LEVEL_KEY, 3);
        WakeIn(*c.device);
        StartAndRead();
        End(3, true);
        EXPECT_EQ(StoredProgress(), c.storedAfter);
        EXPECT_EQ(StoredRecord(), c.recordAfter);
        EXPECT_EQ(LevelEndEvents(), std::vector<std::string>{"Online_4_Success"});
    }
}

// ---------------------------------------------------------------------------- bought hearts

struct HeartCase {
    const char* name;
    int fi, wi;
    int gold; // as read at the lockstep start; -1: the read has not completed
    int redLives, blueLives;
    int goldAfter;
    std::optional<Record> recordAfter;
    int fiAfter, wiAfter; // the room's keys after the step
};

void PrintTo(const HeartCase& c, std::ostream* out) { *out << c.name; }

class LevelBaseHeartTest : public LevelBaseProgressTest, public ::testing::WithParamInterface<HeartCase> {};

TEST_P(LevelBaseHeartTest, LivesOnEveryDeviceGoldOnlyOnTheBuyers)
{
    const HeartCase& c = GetParam();
    Engine::Settings::SetInt(GameConfig::BREAKED_LEVEL_KEY, 4);
    // Single play: this device is the master and, with "pl" true, the fire player.
    Wake({{"pl", Rooms::Value(true)},
          {"rh", Rooms::Value(std::int32_t{1})},
          {"bh", Rooms::Value(std::int32_t{1})},
          {"fi", Rooms::Value(std::int32_t(c.fi))},
          {"wi", Rooms::Value(std::int32_t(c.wi))}});
    if (c.gold >= 0)
        level->progress.OnRecordRead(
            Cloud::DataSnapshot(Id, {{"breakingLevelId", 4}, {"gold", c.gold}, {"skipNumber", 2}}));

    level->progress.TakeLivesAndHearts(level->liveOfRed, level->liveOfBlue, level->Hud());
    EXPECT_EQ(level->liveOfRed, c.redLives);
    EXPECT_EQ(level->liveOfBlue, c.blueLives);
    EXPECT_EQ(level->progress.gold, c.goldAfter);
    EXPECT_EQ(StoredRecord(), c.recordAfter);
    EXPECT_EQ(room->CurrentRoom()->properties.at("fi").AsInt(), c.fiAfter);
    EXPECT_EQ(room->CurrentRoom()->properties.at("wi").AsInt(), c.wiAfter);

    // The next level in the same room takes the lives afresh and never charges twice.
    level->progress.TakeLivesAndHearts(level->liveOfRed, level->liveOfBlue, level->Hud());
    EXPECT_EQ(level->progress.gold, c.goldAfter);
    EXPECT_EQ(StoredRecord(), c.recordAfter);
}

INSTANTIATE_TEST_SUITE_P(Cases, LevelBaseHeartTest,
                         ::testing::Values(HeartCase{"TwoHeartsPaidFromAHundred", 2, 0, 100, 3, 1, 60, Record{4, 60, 2},
                                                     0, 0},
                                           HeartCase{"OneHeart", 1, 0, 21, 2, 1, 1, Record{4, 1, 2}, 0, 0},
                                           // Exactly the price pays, as the ready room that offered the hearts expects.
                                           HeartCase{"GoldEqualToThePrice", 2, 0, 40, 3, 1, 0, Record{4, 0, 2}, 0, 0},
                                           // Below the price: the hearts are given, nothing is paid, the key stays.
                                           HeartCase{"GoldBelowThePrice", 1, 0, 19, 2, 1, 19, std::nullopt, 1, 0},
                                           HeartCase{"ReadNotCompleted", 1, 0, -1, 2, 1, 0, std::nullopt, 1, 0},
                                           // The water player's hearts belong to the other device in this room.
                                           HeartCase{"OtherPlayersHearts", 0, 2, 100, 1, 3, 100, std::nullopt, 0, 2}),
                         [](const ::testing::TestParamInfo<HeartCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------- analytics and music

TEST_F(LevelBaseProgressTest, LevelEndEventsNameTheModeTheLevelAndTheOutcome)
{
    Wake();
    End(2, true);
    End(2, false);
    hud->holderDesync = Engine::MakeRef(Engine::GameObject::Create("desync"));
    level->levelId = 2;
    level->OnLockstepPlayerLeft(7);
    level->OnLockstepEnded(); // after the other player left the end stays silent
    EXPECT_EQ(LevelEndEvents(),
              (std::vector<std::string>{"Offline_3_Success", "Offline_3_Fail", "Online_3_OtherPlayerOut"}));

    resources->backendInitialized = false;
    level->isOtherPlayerOut = false;
    End(2, true);
    EXPECT_EQ(LevelEndEvents().size(), 3u) << "logged before the backend was initialised";
}

TEST_F(LevelBaseProgressTest, LevelMusicIsOneOfTheThreeTracksAtTheStoredSwitchVolume)
{
    auto player = Audio::SoundPlayer::Create(true);
    auto* pool = Engine::GameObject::Create("SoundPool")->AddComponent<Manager::SoundPool>();
    Audio::ClipPtr* tracks[] = {&pool->musicInGameAdventure, &pool->musicInGameAdventure2,
                                &pool->musicInGameAdventure3};
    for (int i = 0; i < 3; ++i)
        *tracks[i] = Audio::AudioClip::FromPcm("track" + std::to_string(i), {}, std::vector<uint8_t>(4096, 0));
    Wake();

    struct Case {
        const char* name;
        std::optional<int> stored; // "ON_MUSIC_KEY" as an integer; nullopt: absent
        float volume;
    };
    for (const Case c : {Case{"absent", std::nullopt, GameConfig::MAX_VALUE_MUSIC},
                         Case{"on", 1, GameConfig::MAX_VALUE_MUSIC}, Case{"off", 0, 0.0f}, Case{"not one", 2, 0.0f}}) {
        SCOPED_TRACE(c.name);
        if (c.stored)
            Engine::Settings::SetInt(GameConfig::ON_MUSIC_KEY, *c.stored);
        else
            Engine::Settings::DeleteKey(GameConfig::ON_MUSIC_KEY);
        player->StopMusic();
        level->OnLockstepStart();
        ASSERT_TRUE(player->HasMusic());
        EXPECT_TRUE(player->Music() == *tracks[0] || player->Music() == *tracks[1] || player->Music() == *tracks[2]);
        EXPECT_FLOAT_EQ(player->MusicVolume(), c.volume);
    }
}

} // namespace
