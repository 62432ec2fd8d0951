// A fresh headless engine per test with the shipped and generated assets, an offline room client
// whose scene loads are counted, a silent sound player, and a scripted match behind the HUD.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/rooms/MatchRoom.h"
#include "game/screens/CameraUI.h"
#include "game/screens/CommonDialog.h"
#include "game/screens/HudLevel.h"
#include "game/screens/LabelText.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Template.h"
#include "platform/rooms/RoomClient.h"
#include "platform/touch/TouchControls.h"
#include "tests/support/ProcessTempPath.h"

namespace Brenso::Game::Screens::Testing {

// The match as a test scripts it: state to read, and a record of what the HUD asked for.
class ScriptedLevel : public HudLevel {
public:
    // A test sets these fields directly and the getters return them unchanged, so the HUD sees a
    // new state the next time it asks.
    int levelId = 0;
    bool isReadyFire = false, isReadyWater = false;
    int liveOfRed = 1, liveOfBlue = 1;
    bool isFinishLevel = false;
    int ticks = 0;

    // Requests are only recorded: a restart or a pause changes none of the state above, and the
    // test decides what follows.
    int readyCalls = 0, restartRequests = 0, pauses = 0;
    std::vector<std::string> sent;
    std::vector<bool> viewModes;
    // The reference tick and the action code of each call, in call order.
    std::vector<std::pair<int, int>> actions;
    // Empty until a callback is registered; a test calls it to play a failed checksum. Calling it
    // while empty throws std::bad_function_call.
    std::function<void()> checksumFailure;

    int LevelId() const override { return levelId; }
    bool IsReadyFire() const override { return isReadyFire; }
    bool IsReadyWater() const override { return isReadyWater; }
    int LiveOfRed() const override { return liveOfRed; }
    int LiveOfBlue() const override { return liveOfBlue; }
    bool IsFinishLevel() const override { return isFinishLevel; }
    void startReady() override { ++readyCalls; }
    void RequestRestart() override { ++restartRequests; }
    void SendMsgToOthers(const std::string& text) override { sent.push_back(text); }
    void SetViewMode(bool follow) override { viewModes.push_back(follow); }
    int Ticks() const override { return ticks; }
    void SendActionAtTick(int refTick, std::uint8_t code) override { actions.emplace_back(refTick, code); }
    void SetOnFailChecksumdDelegate(std::function<void()> callback) override { checksumFailure = std::move(callback); }
    void PauseSimulation() override { ++pauses; }
};

// Owns the room, the level and the sound player that the code under test reaches through static
// setters, so each pointer handed out in SetUp is taken back in TearDown before these members die.
// A derived fixture with its own SetUp has to call this one first.
class ScreensFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Set before Init so that start-up lines are kept too. The level is dropped, and the
        // lambda holds this, which is why TearDown removes it.
        Engine::Log::SetCapture([this](Engine::Log::Level, const std::string& line) { log.push_back(line); });
        Engine::ApplicationOptions options;
        options.headless = true;
        options.assetRoots = {std::string(BRENSO_SOURCE_DIR) + "/assets",
                              std::string(BRENSO_BINARY_DIR) + "/generated-assets"};
        options.dataPath = Brenso::Testing::ProcessTempPath("brenso-screens-data");
        // The size is taken over here alone; a test that wants another sets the fields and then
        // runs SetUp again.
        options.screenWidth = screenWidth;
        options.screenHeight = screenHeight;
        Engine::Application::Init(options);
        sound = Audio::SoundPlayer::Create(true);
        room.SetOfflineMode(true);
        room.SetNickName("Ann");
        // A scene the room asks for is written down and not loaded, so the test's own scene stays.
        room.SetSceneLoader([this](const std::string& scene) { loadedScenes.push_back(scene); });
        Manager::MatchRoom::Set(&room);
        CameraUI::SetLevel(&level);
        // The controls are reached through a static call and could still be off from an earlier
        // test.
        Touch::TouchControls::Main().SetEnabled(true);
    }
    void TearDown() override
    {
        // Level and room are withdrawn before the shutdown, so objects destroyed by it find null
        // and not the fixture's members. The log capture goes last and still receives the
        // shutdown's lines.
        CameraUI::SetLevel(nullptr);
        Manager::MatchRoom::Set(nullptr);
        Engine::Application::Shutdown();
        sound.reset();
        Engine::Log::SetCapture({});
    }

    // Needs the offline mode set in SetUp. A failed ASSERT here ends this helper, not the test
    // that called it.
    void EnterRoom(Rooms::Properties properties = {{"l", Rooms::Value(0)}, {"pl", Rooms::Value(true)}})
    {
        ASSERT_TRUE(room.ConnectToRegionMaster("eu"));
        Rooms::RoomOptions options;
        options.customProperties = std::move(properties);
        ASSERT_TRUE(room.CreateRoom(options));
        room.Pump();
    }

    // The HUD as the level scene builds it.
    CameraUI& MakeHud()
    {
        Engine::GameObject* root = Engine::Instantiate("Prefab/CameraUI", {}, Engine::Quaternion());
        EXPECT_NE(root, nullptr);
        CameraUI* hud = root ? root->GetComponent<CameraUI>() : nullptr;
        EXPECT_NE(hud, nullptr);
        return *hud;
    }

    CommonDialog& MakeDialog()
    {
        Engine::GameObject* root = Engine::Instantiate("Prefab/CommonDialog", {}, Engine::Quaternion());
        EXPECT_NE(root, nullptr);
        return *root->GetComponent<CommonDialog>();
    }

    // Engine time, not wall time: 40 frames advance about 0.67 s however fast the machine is.
    static void Frames(int n, float seconds = 1.0f / 60.0f) { Engine::Application::RunFrames(n, seconds); }
    // False for an empty reference as well as for an object switched off.
    static bool Shown(const Engine::Ref<Engine::GameObject>& object) { return object.Get() && object->ActiveSelf(); }
    static bool ControlsOn() { return Touch::TouchControls::Main().Enabled(); }

    // Searches for a part of a line, in lines of every level. The list is not emptied by SetUp, so
    // a test that restarts the engine also finds lines from before.
    bool Logged(const std::string& part) const
    {
        for (const std::string& line : log)
            if (line.find(part) != std::string::npos)
                return true;
        return false;
    }

    int screenWidth = 1280;
    int screenHeight = 720;
    Rooms::RoomClient room;
    ScriptedLevel level;
    std::unique_ptr<Audio::SoundPlayer> sound;
    std::vector<std::string> loadedScenes;
    std::vector<std::string> log;
};

} // namespace Brenso::Game::Screens::Testing
