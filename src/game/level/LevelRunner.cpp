/*
 * Plays a level through the engine's own scene, either stepping the frames itself in Run or
 * leaving them to the application's loop after StartSinglePlay. Both first check that the level's
 * files read, then open the offline room, publish it through MatchRoom and load "Level", so the
 * room is in place when the scene starts. Each pass of Run's loop lets the room deliver, looks for
 * a start error, the tick limit or the level's end, and then advances one engine frame. The scene
 * listener, the control source and the published room all refer to Run's locals, so they are taken
 * down before it returns.
 */
#include "game/level/LevelRunner.h"

#include <chrono>
#include <cstdio>
#include <thread>
#include <ostream>

#include "game/level/InputScript.h"
#include "game/level/LevelBase.h"
#include "game/level/LevelFiles.h"
#include "game/level/LockstepManager.h"
#include "game/level/ResourceLevelSource.h"
#include "game/model/Player.h"
#include "game/rooms/MatchRoom.h"
#include "game/screens/CameraUI.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/json/JsonError.h"
#include "platform/lockstep/LockstepScene.h"
#include "platform/rooms/RoomClient.h"
#include "platform/toolkit/TouchItem.h"

namespace Brenso::Game::Level {

std::string LevelRunResult::Json() const
{
    // Nothing is escaped here, so outcome and checksum must stay free of quotes and backslashes.
    // The diamond counts go out as text, collected before total: 3 of 5 red ones give "red":"3/5".
    return "{\"level\":" + std::to_string(level) + ",\"outcome\":\"" + outcome + "\",\"tick\":" + std::to_string(tick) +
           ",\"checksum\":\"" + checksum + "\",\"red\":\"" + std::to_string(collectedRed) + "/" +
           std::to_string(totalRed) + "\",\"blue\":\"" + std::to_string(collectedBlue) + "/" +
           std::to_string(totalBlue) + "\",\"liveOfRed\":" + std::to_string(liveOfRed) +
           ",\"liveOfBlue\":" + std::to_string(liveOfBlue) + "}";
}

LevelRunResult LevelRunResult::Current(int levelNumber)
{
    // With no level in the scene the defaults stand: the caller's number, "running" and zero
    // counters.
    LevelRunResult state;
    state.level = levelNumber;
    if (const LevelBase* level = LevelBase::Instance()) {
        // levelId counts from 0 and the result from 1, so levelId 6 is reported as level 7.
        state.level = level->levelId + 1;
        // isFinishLevel is consulted only once isEnded is set; until then the outcome stays
        // "running" whatever it holds.
        state.outcome = level->isEnded ? (level->isFinishLevel ? "win" : "loss") : "running";
        state.collectedRed = level->collectedRedDiamond;
        state.totalRed = level->totalRedDiamond;
        state.collectedBlue = level->collectedBlueDiamond;
        state.totalBlue = level->totalBlueDiamond;
        state.liveOfRed = level->liveOfRed;
        state.liveOfBlue = level->liveOfBlue;
    }
    state.tick = LockstepManager::Ticks();
    // Without a manager or its scene the checksum keeps its default of sixteen zeros, which keeps
    // the JSON's shape the same.
    if (LockstepManager* manager = LockstepManager::Instance())
        if (Lockstep::LockstepScene* scene = manager->Scene())
            state.checksum = scene->WorldChecksum();
    return state;
}

std::optional<LevelRunOptions> LevelRunner::ParseArguments(const std::vector<std::string>& arguments,
                                                           std::string& error)
{
    LevelRunOptions options;
    bool play = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& word = arguments[i];
        // An option that comes last has no value after it; it then matches none of the branches
        // that need one and is passed over like an unknown word.
        const bool hasValue = i + 1 < arguments.size();
        // Reads the word after the option and steps over it, so that the loop does not take the
        // value for an option. A bad number only sets error and the scan goes on, so the caller
        // has to look at error as well as at the returned options.
        auto number = [&](int& into) {
            try {
                std::size_t used = 0;
                into = std::stoi(arguments[i + 1], &used);
                // stoi stops at the first character that is no digit and would take "12x" as 12;
                // comparing the used length with the whole word turns that into an error.
                if (used != arguments[i + 1].size())
                    throw std::invalid_argument("trailing text");
            } catch (const std::exception&) {
                error = word + " needs a whole number, not \"" + arguments[i + 1] + "\"";
            }
            ++i;
        };
        if (word == "--play-level" && hasValue) {
            number(options.level);
            play = true;
        } else if (word == "--max-ticks" && hasValue) {
            number(options.maxTicks);
        } else if (word == "--inputs" && hasValue) {
            options.inputs = arguments[++i];
        } else if (word == "--assets" && hasValue) {
            options.assetRoots.push_back(arguments[++i]);
        } else if (word == "--restart-after-end") {
            options.restartAfterEnd = true;
        }
    }
    if (!play)
        return std::nullopt;
    return options;
}

Model::Player::Controls ScriptedControls::Read()
{
    LevelBase* level = LevelBase::Instance();
    // Before the level is placed placedTick has no meaning yet, so no keys are given and no step
    // begins.
    if (!level || !level->isPlaced)
        return {};
    // Counted from the placing: with placedTick 40, tick 100 of the lockstep clock is tick 60 of
    // the script.
    const int tick = LockstepManager::Ticks() - level->placedTick;
    // One call can find several steps begun since the last one, for instance when ticks were
    // skipped between reads; each still gets its switch and its chat line. lastStep_ marks how far
    // this has come, which is why Restart sets it back to -1.
    for (const InputScript::Step* begun : script_.StepsBegun(tick, lastStep_)) {
        if (begun->controlFire && switchesCharacter_)
            level->HandleToggle(*begun->controlFire);
        // Through the HUD's chat entry, as a player typing the line would.
        if (begun->chat) {
            if (Screens::CameraUI* hud = Screens::CameraUI::Instance())
                hud->HandleEnterNewMessage(*begun->chat);
        }
    }
    const InputScript::Step* step = script_.At(tick);
    if (!step)
        return {};
    // Right wins when a step holds both directions; a step with neither stands still but can still
    // jump.
    return {step->right ? 1.0f : step->left ? -1.0f : 0.0f, step->jump};
}

namespace {} // namespace

namespace {
// Checks the level and the script before anything starts; 0 when both read.
int CheckFiles(const LevelRunOptions& options, InputScript* script, std::ostream& errors)
{
    // The loaded files are thrown away: the call is made for the error it raises, so that a broken
    // level ends in a message and code 2 with no room or scene begun.
    try {
        LevelFiles::Load(std::to_string(options.level), ResourceLevelSource());
    } catch (const Json::JsonError& error) {
        errors << error.what() << "\n";
        return 2;
    }
    // Window play passes no script, and a run without --inputs leaves the caller's script as it
    // was.
    if (script && options.inputs) {
        try {
            *script = InputScript::Load(options.inputs->string());
        } catch (const Json::JsonError& error) {
            errors << error.what() << "\n";
            return 2;
        }
    }
    return 0;
}

// The offline two-player room a click on a level in the level pages makes.
void OpenOfflineRoom(Rooms::RoomClient& room, const LevelRunOptions& options)
{
    // Offline mode is set before connecting, and each request is followed by a Pump so that its
    // callbacks are delivered before the next step relies on them.
    room.SetOfflineMode(true);
    room.ConnectToRegionMaster("offline");
    room.Pump();
    Rooms::RoomOptions roomOptions;
    roomOptions.maxPlayers = 2;
    // The level goes in counted from 0, so level 7 is stored as 6.
    roomOptions.customProperties = {{"l", Rooms::Value(static_cast<std::int32_t>(options.level - 1))},
                                    {"pl", Rooms::Value(true)},
                                    {"rh", Rooms::Value(static_cast<std::int32_t>(1))},
                                    {"bh", Rooms::Value(static_cast<std::int32_t>(1))},
                                    {"fi", Rooms::Value(static_cast<std::int32_t>(0))},
                                    {"wi", Rooms::Value(static_cast<std::int32_t>(0))}};
    // Applied after the defaults so that the caller's values win; a key that is not among them is
    // added.
    for (const auto& [key, value] : options.roomProperties)
        roomOptions.customProperties[key] = Rooms::Value(static_cast<std::int32_t>(value));
    room.CreateRoom(roomOptions);
    room.Pump();
    // The result panel's restart loads "Level" through the room, as the room service would.
    room.SetSceneLoader([](const std::string& scene) { Engine::SceneManager::LoadScene(scene); });
    // Only the address is kept, so the room must outlive its use: StartSinglePlay makes it static,
    // and Run sets the pointer back to null before its own room goes.
    Manager::MatchRoom::Set(&room);
}

void LoadLevelScene() { Engine::SceneManager::LoadSceneNow("Level"); }
} // namespace

bool LevelRunner::PressResultButton()
{
    // Each link may be missing (the HUD, its button, the touch item on it), and the chain then
    // ends in null.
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

int LevelRunner::StartSinglePlay(const LevelRunOptions& options, std::ostream& errors)
{
    if (options.level < 1 || options.level > 20) {
        errors << "level " << options.level << ": no such level (levels are 1 to 20)\n";
        return 2;
    }
    if (const int code = CheckFiles(options, nullptr, errors))
        return code;
    // Static because the match is played after this function has returned, and the scene listener
    // below uses the room for as long as the application runs.
    static Rooms::RoomClient room;
    OpenOfflineRoom(room, options);
    // A restart from the result panel loads the scene again; offline nothing waits for delivery.
    static const int sceneLoadedId = Engine::SceneManager::AddSceneLoaded([](const std::string& scene) {
        if (scene != "Level")
            return;
        room.SceneStarted();
    });
    (void)sceneLoadedId;
    LoadLevelScene();
    return 0;
}

int LevelRunner::Run(const LevelRunOptions& options, std::ostream& out, std::ostream& errors, LevelRunResult* resultOut)
{
    const std::string id = std::to_string(options.level);
    if (options.level < 1 || options.level > 20) {
        errors << "level " << id << ": no such level (levels are 1 to 20)\n";
        return 2;
    }
    if (!Engine::Application::IsInitialized()) {
        Engine::ApplicationOptions app;
        app.headless = options.headless;
        app.assetRoots = options.assetRoots;
        Engine::Application::Init(app);
    } else if (!options.assetRoots.empty()) {
        // The run's roots in front of the application's own, never stacked on an earlier run's.
        static const std::vector<std::filesystem::path> applicationRoots = Engine::Resources::Roots();
        // The order decides which copy of a resource is found first. With application root A, a
        // run with X searches X, A, and a later run with Y searches Y, A and no longer X.
        std::vector<std::filesystem::path> roots = options.assetRoots;
        roots.insert(roots.end(), applicationRoots.begin(), applicationRoots.end());
        Engine::Resources::SetRoots(roots);
    }

    // A level that cannot be read is reported before anything starts.
    InputScript script;
    // Nothing has been registered yet, so this return needs no teardown.
    if (const int code = CheckFiles(options, &script, errors))
        return code;
    Rooms::RoomClient room;
    OpenOfflineRoom(room, options);
    // The room holds its delivery from a scene load until the new scene's objects have started.
    ScriptedControls controls(script, true);
    int levelLoads = 0;
    bool sceneBuilt = false;
    // Both captures and controls are locals of Run; the id is kept so the listener can be removed
    // at the end. The script restarts with each load because the new level counts its ticks
    // afresh.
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

    LoadLevelScene();
    // Taken after the first load, so that a higher count later means the restart's scene has
    // arrived.
    const int firstLoads = levelLoads;

    LevelRunResult result;
    result.level = options.level;
    int exitCode = 0;
    bool pressed = false;
    int ticksBefore = 0;
    // Headless: one tick's time per frame, as fast as it goes. In a window: real time, until the
    // window closes or the tick limit is reached. Each level gets its own frame budget, which
    // covers the restart countdown too.
    const float frame = 1.0f / 30.0f;
    // At the default of 20000 ticks this is 80600 frames, which ends a headless run whose ticks
    // have stalled. The widening comes before the multiplication, as four times a large maxTicks
    // would overflow an int.
    const long long frameBudget = static_cast<long long>(options.maxTicks) * 4 + 600;
    auto last = std::chrono::steady_clock::now();
    for (long long frames = 0; !options.headless || frames < frameBudget; ++frames) {
        if (!options.headless && Engine::Application::IsQuitting())
            break;
        // The listener fires inside a frame or the load, so the release waits for the next pass,
        // ahead of the Pump that delivers what was held.
        if (sceneBuilt && room.IsDeliveryHeld())
            room.SceneStarted();
        sceneBuilt = false;
        room.Pump();
        LevelBase* level = LevelBase::Instance();
        const int ticks = LockstepManager::Ticks();
        // Only a level that never got placed counts as failed to start.
        if (level && !level->startError.empty() && !level->isPlaced) {
            errors << "Text/" << level->levelId + 1 << ": " << level->startError << "\n";
            exitCode = 2;
            break;
        }
        // Waiting for the level the result panel loads, the ended level's clock stands still.
        const bool restarting = pressed && levelLoads == firstLoads;
        // While restarting, the old clock is already in ticksBefore and would count twice: a level
        // that ended at tick 900 would read as 1800.
        if (!restarting && ticksBefore + ticks >= options.maxTicks)
            break;
        // A second end stops the run, since pressed is already set and the new scene has loaded.
        // In a window the end is left to the player, who may press the button.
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
        if (options.headless) {
            Engine::Application::Frame(frame);
        } else {
            // Holds the window to about 60 frames a second; the frame is then given the time that
            // really passed, so a slow frame does not slow the game.
            std::this_thread::sleep_until(last + std::chrono::milliseconds(16));
            const auto now = std::chrono::steady_clock::now();
            Engine::Application::Frame(std::chrono::duration<float>(now - last).count());
            last = now;
        }
    }

    Engine::SceneManager::RemoveSceneLoaded(sceneLoadedId);
    // Read while the scene, the room and the controls are still in place. The level shown is the
    // one in play, which after a restart may not be the one asked for.
    result = LevelRunResult::Current(result.level);

    Model::Player::SetControlSource(nullptr);
    Manager::MatchRoom::Set(nullptr);
    // A failed run prints no JSON line and leaves resultOut untouched.
    if (exitCode != 0)
        return exitCode;
    out << result.Json() << std::endl;
    if (resultOut)
        *resultOut = result;
    return 0;
}

} // namespace Brenso::Game::Level
