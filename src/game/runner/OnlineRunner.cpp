#include "game/runner/OnlineRunner.h"

#include <functional>
#include <ostream>
#include <thread>

#include "game/level/LevelBase.h"
#include "game/level/LockstepManager.h"
#include "game/model/Player.h"
#include "game/rooms/MatchRoom.h"
#include "game/rooms/RoomService.h"
#include "game/rooms/RoomVocabulary.h"
#include "game/runner/LevelRunner.h"
#include "game/runner/RunSetup.h"
#include "game/services/GameConfig.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Settings.h"
#include "platform/lockstep/LockstepConfig.h"
#include "platform/rooms/Limits.h"

namespace Brenso::Game::Runner {

namespace {

using Clock = std::chrono::steady_clock;
using Level::LevelBase;
using Level::LockstepManager;
using Manager::RoomVocabulary;

// The runner's own call after the end of its match: the last tick this device simulated.
constexpr const char* MatchEndCall = "OnlineRunEnd";
// Ticks of world state kept for the agreement on the last common tick; the devices end at most the
// input delay apart.
constexpr std::size_t HistoryTicks = 64;
constexpr auto IdleWait = std::chrono::milliseconds(1);

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

bool OtherPlayerGone(const Rooms::RoomClient& client)
{
    if (const LevelBase* level = LevelBase::Instance(); level && level->isOtherPlayerOut)
        return true;
    LockstepManager* manager = LockstepManager::Instance();
    const Lockstep::LockstepCore* core = manager ? manager->Core() : nullptr;
    if (core && core->Players().size() < RoomVocabulary::MaxPlayers)
        return true;
    const Rooms::Room* room = client.CurrentRoom();
    return !room || room->PlayerCount() < RoomVocabulary::MaxPlayers;
}

void PumpFor(Rooms::RoomClient& client, double seconds, const std::function<bool()>& done)
{
    const Clock::time_point start = Clock::now();
    while (!done() && SecondsSince(start) < seconds) {
        client.Pump();
        std::this_thread::sleep_for(IdleWait);
    }
}

// The room service client, pointed at the run's name server under the stored alias.
Rooms::RoomClient& ConnectionFor(const OnlineRunOptions& options)
{
    Rooms::RoomClient& client = Manager::RoomService::Client();
    RunSetup::UseNameServer(client, options.server);
    const std::string alias = Engine::Settings::GetString(Manager::GameConfig::USER_ALIAS);
    client.SetNickName(alias.empty() ? (options.mode == OnlineRunOptions::Mode::Host ? "Host" : "Guest") : alias);
    Manager::RoomService::Install();
    return client;
}

} // namespace

OnlineRunner::RunHooks::~RunHooks()
{
    if (client.InRoom() && client.LeaveRoom())
        PumpFor(client, 2.0, [this] { return !client.InRoom(); });
    client.Disconnect();
    client.Pump();
    Model::Player::SetControlSource(nullptr);
    Manager::MatchRoom::Set(nullptr);
    Engine::SceneManager::RemoveSceneLoaded(sceneLoadedId);
}

int OnlineRunner::Run(const OnlineRunOptions& options, std::ostream& out, std::ostream& errors,
                      LevelRunResult* resultOut)
{
    const bool hosting = options.mode == OnlineRunOptions::Mode::Host;
    if (hosting && !RunSetup::IsLevel(options.level, errors))
        return 2;
    RunSetup::PrepareEngine(options);
    // What can be found unreadable before meeting anyone is reported first. The joiner learns its
    // level from the room; the level start reports that one.
    if (hosting && !RunSetup::ReadLevel(options.level, errors))
        return 2;
    InputScript script;
    if (!RunSetup::ReadScript(options, script, errors))
        return 2;

    OnlineRunner runner(options, script, ConnectionFor(options), errors);
    if (std::optional<int> failed = runner.Meet())
        return *failed;
    if (std::optional<int> failed = runner.Play())
        return *failed;
    const LevelRunResult result = runner.Settle();
    out << result.Json() << std::endl;
    if (resultOut)
        *resultOut = result;
    return 0;
}

OnlineRunner::OnlineRunner(const OnlineRunOptions& options, const InputScript& script, Rooms::RoomClient& client,
                           std::ostream& errors)
    : options_(options), client_(client), errors_(errors),
      levelNumber_(options.mode == OnlineRunOptions::Mode::Host ? options.level : 0),
      controls_(script, false), hooks_{client}, chat_(errors), meeting_(client, options), handshake_(client)
{
    Manager::MatchRoom::Set(&client_);
    hooks_.sceneLoadedId = Engine::SceneManager::AddSceneLoaded([this](const std::string& scene) {
        if (scene != Level::ReadyHandshake::LevelScene)
            return;
        ++levelLoads_;
        controls_.Restart();
    });
    Model::Player::SetControlSource([this] { return controls_.Read(); });
    endReceiver_ = client_.AddReceiver(
        MatchEndCall, [this](const Rooms::CallContext& call, const std::vector<Rooms::Value>& arguments) {
            const Rooms::Room* room = client_.CurrentRoom();
            if (!room || call.sender == room->localNumber || !room->FindPlayer(call.sender) || arguments.size() != 1)
                return;
            if (std::optional<std::int32_t> tick = arguments[0].AsInt())
                otherEnd_ = *tick;
        });
}

// ---- meet: the room and the ready marks, on wall-clock frames, until the level load is issued
std::optional<int> OnlineRunner::Meet()
{
    meeting_.Begin();
    const Clock::time_point meetStart = Clock::now();
    Clock::time_point last = meetStart;
    while (!handshake_.IsLoadIssued()) {
        const Clock::time_point now = Clock::now();
        const double frame = std::chrono::duration<double>(now - last).count();
        last = now;
        Engine::Application::Frame(static_cast<float>(frame));
        meeting_.Step();
        handshake_.Update(frame);
        if (!meeting_.Failure().empty()) {
            errors_ << meeting_.Failure() << "\n";
            return 1;
        }
        if (SecondsSince(meetStart) > options_.meetSeconds) {
            errors_ << (client_.InRoom() ? "the other player did not get ready" : "no room to play in") << " within "
                    << options_.meetSeconds << " s\n";
            return 1;
        }
        std::this_thread::sleep_for(IdleWait);
    }
    levelStart_ = meetStart;
    return std::nullopt;
}

// ---- play: one tick a frame at most, every tick's world kept for the agreement in settle
std::optional<int> OnlineRunner::Play()
{
    // The room service takes a bounded number of messages a second from each player, and every
    // tick sends one: a run without a window plays as fast as that allows with room to spare, a
    // run in a window plays in real time.
    tickSeconds_ = Lockstep::LockstepConfig::Current().deltaTime.ToDouble();
    ticksPerSecond_ = Engine::Application::IsHeadless() ? Rooms::Limits::MessagesPerSecond / 2.0 : 1.0 / tickSeconds_;
    pacer_.emplace(static_cast<float>(tickSeconds_), ticksPerSecond_);
    lastFrame_ = Clock::now();
    for (;;) {
        const bool restarting = WaitingForNextLevel();
        const bool advanced = PlayFrame(restarting);
        LockstepManager* manager = LockstepManager::Instance();
        const LevelBase* level = LevelBase::Instance();
        const int ticks = LockstepManager::Ticks();
        if (RunSetup::LevelStartFailed(errors_))
            return 2;
        if (level && level->isPlaced && !placedLogged_ && !restarting) {
            placedLogged_ = true;
            Engine::Log::Info("OnlineRunner: the level is handed to the players at tick " + std::to_string(ticks));
        }
        const bool running = manager && manager->Core() && manager->Core()->State() == Lockstep::LockstepCore::RUNNING;
        if (!running && ticks == 0 && SecondsSince(levelStart_) > options_.meetSeconds) {
            errors_ << "the match did not start within " << options_.meetSeconds << " s\n";
            return 1;
        }
        // Between the end and the next level only the room tells of the other's departure.
        if (((running || (level && level->isOtherPlayerOut)) && OtherPlayerGone(client_)) ||
            meeting_.ConnectionLost() || (restarting && OtherPlayerGone(client_))) {
            disconnected_ = true;
            return std::nullopt;
        }
        const bool ended = level && level->isEnded;
        if (!restarting && ended && options_.restartAfterEnd && !restart_.pressed && !level->isOtherPlayerOut) {
            if (!LevelRunner::PressResultButton()) {
                errors_ << "the result panel has no restart button\n";
                return 2;
            }
            restart_.pressed = true;
            restart_.loadsAtPress = levelLoads_;
            ticksBefore_ = ticks;
            continue;
        }
        // The other device stopped at otherEnd: no tick after it can be simulated here.
        if (!restarting && (ended || ticksBefore_ + ticks >= options_.maxTicks || (otherEnd_ && ticks >= *otherEnd_)))
            return std::nullopt;
        if (!advanced || restarting)
            std::this_thread::sleep_for(IdleWait);
    }
}

bool OnlineRunner::PlayFrame(bool restarting)
{
    const Clock::time_point now = Clock::now();
    // The restart countdown runs on the frame time; no tick is due while the match is over.
    Engine::Application::Frame(restarting ? std::chrono::duration<float>(now - lastFrame_).count()
                                          : pacer_->NextFrameSeconds());
    lastFrame_ = now;
    if (restart_.pressed && !restarting && !restart_.begun)
        BeginNextLevel();
    LockstepManager* manager = LockstepManager::Instance();
    const bool clockExists = manager && manager->Core();
    const int ticks = LockstepManager::Ticks();
    const bool advanced = ticks != lastTicks_;
    pacer_->AfterFrame(clockExists, advanced);
    if (advanced && clockExists) {
        lastTicks_ = ticks;
        history_[ticks] = LevelRunResult::Current(levelNumber_);
        if (history_.size() > HistoryTicks)
            history_.erase(history_.begin());
    }
    return advanced;
}

void OnlineRunner::BeginNextLevel()
{
    restart_.begun = true;
    levelStart_ = Clock::now();
    history_.clear();
    placedLogged_ = false;
    pacer_.emplace(static_cast<float>(tickSeconds_), ticksPerSecond_);
    Engine::Log::Info("OnlineRunner: the result panel loaded the next level");
}

// ---- settle: both devices agree on the last tick both simulated
LevelRunResult OnlineRunner::Settle()
{
    const int endTick = LockstepManager::Ticks();
    LevelRunResult result = LevelRunResult::Current(levelNumber_);
    history_[endTick] = result;

    if (disconnected_ && (meeting_.ConnectionLost() || !client_.IsConnected())) {
        // The room went with the connection: nobody left, the service is gone.
        Engine::Log::Info("OnlineRunner: the connection to the room service was lost at tick " +
                          std::to_string(endTick));
    } else if (disconnected_) {
        Engine::Log::Info("OnlineRunner: the other player left the match at tick " + std::to_string(endTick));
    } else {
        // The other device may have stopped a few ticks before or after this one: both report the
        // last tick both simulated.
        client_.Call(MatchEndCall, Rooms::CallTarget::Others, {Rooms::Value(static_cast<std::int32_t>(endTick))});
        PumpFor(client_, options_.settleSeconds,
                [this] { return otherEnd_ || OtherPlayerGone(client_) || meeting_.ConnectionLost(); });
        if (otherEnd_ && *otherEnd_ < endTick) {
            auto atOrBefore = history_.upper_bound(*otherEnd_);
            if (atOrBefore != history_.begin())
                result = std::prev(atOrBefore)->second;
        }
    }

    const LevelBase* level = LevelBase::Instance();
    result.outcome = !disconnected_ && level && level->isEnded ? (level->isFinishLevel ? "win" : "loss") : "running";
    return result;
}

} // namespace Brenso::Game::Runner
