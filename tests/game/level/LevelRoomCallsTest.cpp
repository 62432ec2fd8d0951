// The level's remote calls as a peer could send them: a chat line shows the sender the room
// service names, whatever name the payload carries, and a ready mark counts only from the player
// who plays that character.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include <unistd.h>

#include "game/level/LevelBase.h"
#include "game/rooms/MatchRoom.h"
#include "game/screens/CameraUI.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/rooms/RoomClient.h"

// Runs two room clients against a real server process and checks how the level on the master's
// side treats calls made by the guest. SetUp starts the engine headless, connects both clients,
// puts them in one room and only then creates the HUD and the level. Calls travel only while the
// clients are pumped, so each guest call is followed by Deliver before its effect on the level or
// the HUD is checked.
#define BRENSO_SERVER_EXE BRENSO_BINARY_DIR "/server/app/brenso-server"
#include "tests/server/ServerProcess.h"

using namespace Brenso;
using namespace Brenso::Game;
using namespace Brenso::Game::Level;

namespace {

class LevelRoomCallsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A skip here leaves the engine uninitialised, yet TearDown still runs; that is why
        // TearDown asks IsInitialized first.
        if (!std::filesystem::exists(BRENSO_SERVER_EXE))
            GTEST_SKIP() << "brenso-server is not built";
        data_ = std::filesystem::temp_directory_path() / ("brenso-room-calls-" + std::to_string(::getpid()));
        Engine::ApplicationOptions options;
        options.headless = true;
        options.dataPath = data_;
        Engine::Application::Init(options);

        ASSERT_TRUE(server_.IsRunning());
        master_.SetNickName("Ada");
        guest_.SetNickName("Bo");
        for (Rooms::RoomClient* client : {&master_, &guest_}) {
            client->Settings().appId = "brenso-room-calls-test";
            client->Settings().nameServerPort = server_.Port();
            ASSERT_TRUE(client->ConnectToRegionMaster("eu"));
            ASSERT_TRUE(PumpUntil([&] { return client->IsConnectedAndReady(); }));
        }
        Rooms::RoomOptions room;
        room.maxPlayers = 2;
        room.customProperties = {{"l", Rooms::Value(std::int32_t{0})}, {"pl", Rooms::Value(true)}};
        ASSERT_TRUE(master_.CreateRoom(room));
        ASSERT_TRUE(PumpUntil([&] { return master_.InRoom(); }));
        ASSERT_TRUE(guest_.JoinRoom(master_.CurrentRoom()->name));
        // Waits for both views of the room: the guest must be in, and the master must already
        // count two players.
        ASSERT_TRUE(PumpUntil([&] { return guest_.InRoom() && master_.CurrentRoom()->PlayerCount() == 2; }));

        // The master's device: it plays fire ("pl" true).
        Manager::MatchRoom::Set(&master_);
        // The room is set before the HUD and the level are created, so the master's client is in
        // place when they start.
        hud_ = Engine::GameObject::Create("HUD")->AddComponent<Screens::CameraUI>();
        level_ = Engine::GameObject::Create("Level")->AddComponent<LevelBase>();
        level_->cameraUI = Engine::MakeRef(hud_);
        Engine::Application::RunFrames(2, 1.0f / 60.0f);
    }

    void TearDown() override
    {
        // MatchRoom was given a pointer to a member of this fixture, so it is cleared before the
        // fixture goes away.
        Manager::MatchRoom::Set(nullptr);
        if (Engine::Application::IsInitialized())
            Engine::Application::Shutdown();
        std::error_code ignored;
        std::filesystem::remove_all(data_, ignored);
    }

    // Both clients are pumped in turn, since a step of one may wait on the other. After five
    // seconds it gives up and returns the condition's last value.
    bool PumpUntil(const std::function<bool()>& done)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done() && std::chrono::steady_clock::now() < end) {
            master_.Pump();
            guest_.Pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }

    // Lets the guest's call reach the master's level.
    void Deliver()
    {
        // Runs a fixed 50 rounds, at least 100 ms, instead of waiting for a condition, because an
        // ignored call leaves nothing to wait for.
        for (int i = 0; i < 50; ++i) {
            master_.Pump();
            guest_.Pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    // Declared before the clients, so it is destroyed after them.
    Rooms::Testing::ServerProcess server_;
    Rooms::RoomClient master_, guest_;
    std::filesystem::path data_;
    Screens::CameraUI* hud_ = nullptr;
    LevelBase* level_ = nullptr;
};

TEST_F(LevelRoomCallsTest, AChatLineShowsTheRealSenderNotTheNameItCarries)
{
    // The payload carries the master's own name, while the room knows the sender as "Bo".
    guest_.Call("ChatReceived", Rooms::CallTarget::Others,
                {Rooms::Value(std::string("Ada")), Rooms::Value(std::string("hello"))});
    Deliver();
    ASSERT_EQ(hud_->stackMsg.Count(), 1);
    EXPECT_EQ(hud_->stackMsg.Peek(), "Bo: hello\n");
}

TEST_F(LevelRoomCallsTest, AReadyMarkCountsOnlyFromThePlayerOfThatCharacter)
{
    // The guest plays water: its fire mark is ignored, its water mark counts.
    guest_.Call("EmberkidReady", Rooms::CallTarget::All, {});
    Deliver();
    EXPECT_FALSE(level_->isReadyFire);
    guest_.Call("TidelassReady", Rooms::CallTarget::All, {});
    Deliver();
    EXPECT_TRUE(level_->isReadyWater);
    // The master's own fire mark, run locally inside the call, counts.
    master_.Call("EmberkidReady", Rooms::CallTarget::All, {});
    EXPECT_TRUE(level_->isReadyFire);
}

} // namespace
