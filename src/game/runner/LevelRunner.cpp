#include "game/runner/LevelRunner.h"

#include <ostream>

#include "game/level/LevelBase.h"
#include "game/level/LockstepManager.h"
#include "game/model/Player.h"
#include "game/rooms/MatchRoom.h"
#include "game/rooms/RoomVocabulary.h"
#include "game/runner/FrameClock.h"
#include "game/runner/InputScript.h"
#include "game/runner/RunSetup.h"
#include "game/runner/ScriptedControls.h"
#include "game/screens/CameraUI.h"
#include "game/services/GameConfig.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Settings.h"
#include "platform/rooms/RoomClient.h"
#include "platform/toolkit/TouchItem.h"

namespace Brenso::Game::Runner {

using Level::LevelBase;
using Level::LockstepManager;

void LevelRunner::OpenOfflineRoom(Rooms::RoomClient& room, const LevelRunOptions& options)
{
    room.SetOfflineMode(true);
    // The player's alias names the chat lines, as the single-play pages set it.
    room.SetNickName(Engine::Settings::GetString(Manager::GameConfig::USER_ALIAS));
    room.ConnectToRegionMaster("offline");
    room.Pump();
    Rooms::RoomOptions roomOptions = Manager::RoomVocabulary::SinglePlayOptions(options.level - 1);
    for (const auto& [key, value] : options.roomProperties)
        roomOptions.customProperties[key] = Rooms::Value(static_cast<std::int32_t>(value));
    room.CreateRoom(roomOptions);
    room.Pump();
    // The result panel's restart loads "Level" through the room, as the room service would.
    room.SetSceneLoader([](const std::string& scene) { Engine::SceneManager::LoadScene(scene); });
    Manager::MatchRoom::Set(&room);
}

bool LevelRunner::PressResultButton()
{
    Screens::CameraUI* hud = Screens::CameraUI::Instance();
    Engine::GameObject* button = hud ? hud->btnRestartInGameOver.Get() : nullptr;
    Toolkit::TouchItem* item = button ? button->GetComponent<Toolkit::TouchItem>() : nullptr;
    if (!item)
        return false;
    Toolkit::TouchInfo touch;
    item->Press(touch);
    item->Release(touch, true);
    return true;
}

int LevelRunner::Run(const LevelRunOptions& options, std::ostream& out, std::ostream& errors, LevelRunResult* resultOut)
{
    if (!RunSetup::IsLevel(options.level, errors))
        return 2;
    RunSetup::PrepareEngine(options);

    // A level that cannot be read is reported before anything starts.
    InputScript script;
    if (!RunSetup::ReadLevel(options.level, errors) || !RunSetup::ReadScript(options, script, errors))
        return 2;
    Rooms::RoomClient room;
    OpenOfflineRoom(room, options);
    // The room holds its delivery from a scene load until the new scene's objects have started.
    ScriptedControls controls(script, true);
    int levelLoads = 0;
    bool sceneBuilt = false;
    const int sceneLoadedId = Engine::SceneManager::AddSceneLoaded([&](const std::string& scene) {
        if (scene != "Level")
            return;
        ++levelLoads;
        sceneBuilt = true;
        controls.Restart();
    });
    // Without a script the characters take the touch controls (the keyboard in a window).
    if (options.inputs)
        Model::Player::SetControlSource([&controls] { return controls.Read(); });

    Engine::SceneManager::LoadSceneNow("Level");
    const int firstLoads = levelLoads;

    LevelRunResult result;
    result.level = options.level;
    int exitCode = 0;
    bool pressed = false;
    int ticksBefore = 0;
    // Headless: one tick's time per frame, as fast as it goes. In a window: real time, until the
    // window closes or the tick limit is reached. Each level gets its own frame budget, which
    // covers the restart countdown too.
    FrameClock clock(options.headless);
    const long long frameBudget = static_cast<long long>(options.maxTicks) * 4 + 600;
    for (long long frames = 0; !options.headless || frames < frameBudget; ++frames) {
        if (!options.headless && Engine::Application::IsQuitting())
            break;
        if (sceneBuilt && room.IsDeliveryHeld())
            room.SceneStarted();
        sceneBuilt = false;
        room.Pump();
        LevelBase* level = LevelBase::Instance();
        const int ticks = LockstepManager::Ticks();
        if (RunSetup::LevelStartFailed(errors)) {
            exitCode = 2;
            break;
        }
        // Waiting for the level the result panel loads, the ended level's clock stands still.
        const bool restarting = pressed && levelLoads == firstLoads;
        if (!restarting && ticksBefore + ticks >= options.maxTicks)
            break;
        if (options.headless && level && level->isEnded && !restarting) {
            if (!options.restartAfterEnd || pressed)
                break;
            if (!PressResultButton()) {
                errors << "the result panel has no restart button\n";
                exitCode = 2;
                break;
            }
            pressed = true;
            // The tick limit is the whole run's: the next level's clock starts from 0.
            ticksBefore = ticks;
            frames = 0;
        }
        clock.Frame();
    }

    Engine::SceneManager::RemoveSceneLoaded(sceneLoadedId);
    result = LevelRunResult::Current(result.level);

    Model::Player::SetControlSource(nullptr);
    Manager::MatchRoom::Set(nullptr);
    if (exitCode != 0)
        return exitCode;
    out << result.Json() << std::endl;
    if (resultOut)
        *resultOut = result;
    return 0;
}

} // namespace Brenso::Game::Runner
