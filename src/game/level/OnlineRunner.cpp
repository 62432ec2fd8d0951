// One scripted player of an online match: meet, ready, play, agree on the last common tick, report.
#include "game/level/OnlineRunner.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <ostream>
#include <thread>

#include "game/level/InputScript.h"
#include "game/level/LevelBase.h"
#include "game/level/LevelFiles.h"
#include "game/level/LockstepManager.h"
#include "game/level/ReadyHandshake.h"
#include "game/level/ResourceLevelSource.h"
#include "game/model/Player.h"
#include "game/rooms/MatchRoom.h"
#include "game/rooms/RoomKeys.h"
#include "game/rooms/RoomService.h"
#include "game/rooms/RoomVocabulary.h"
#include "game/screens/CameraUI.h"
#include "game/services/GameConfig.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Settings.h"
#include "platform/json/JsonError.h"
#include "platform/lockstep/LockstepConfig.h"
#include "platform/lockstep/LockstepScene.h"
#include "platform/rooms/Limits.h"
#include "platform/rooms/RoomClient.h"

namespace Brenso::Game::Level {

namespace {

using Clock = std::chrono::steady_clock;
using Manager::RoomKeys;
using Manager::RoomVocabulary;

// The runner's own call after the end of its match: the last tick this device simulated.
constexpr const char* MatchEndCall = "OnlineRunEnd";
// Ticks of world state kept for the agreement on the last common tick; the devices end at most the
// input delay apart.
constexpr std::size_t HistoryTicks = 64;
constexpr auto RandomJoinRetry = std::chrono::milliseconds(250);
constexpr auto IdleWait = std::chrono::milliseconds(1);

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// Gets this device into a two-player room as the lobby screens would: the make-room screen's room
// for the host, a random join of a room without password for the joiner. Operations are started
// from Step, never from inside a notice.
class Meeting : private Rooms::RoomListener {
public:
    Meeting(Rooms::RoomClient& client, const OnlineRunOptions& options) : client_(client), options_(options)
    {
        client_.AddListener(this);
    }
    ~Meeting() override { client_.RemoveListener(this); }
    Meeting(const Meeting&) = delete;
    Meeting& operator=(const Meeting&) = delete;

    void Begin() { next_ = Next::ConnectNameServer; }
    // Starts what the last notices asked for.
    void Step()
    {
        const Next next = next_;
        next_ = Next::None;
        switch (next) {
        case Next::None:
            break;
        case Next::ConnectNameServer:
            client_.ConnectToNameServer();
            break;
        case Next::ConnectRegion:
            client_.ConnectToRegionMaster(region_);
            break;
        case Next::CreateRoom: {
            const std::string name = client_.NickName() + "'s room";
            client_.CreateRoom(RoomVocabulary::MakeRoomOptions(name, "", options_.level - 1, true));
            break;
        }
        case Next::JoinLobby:
            client_.JoinLobby();
            break;
        case Next::JoinRandom:
            if (Clock::now() < retryAt_) {
                next_ = Next::JoinRandom;
                break;
            }
            client_.JoinRandomRoom({{RoomKeys::HasPassword, Rooms::Value(false)}}, RoomVocabulary::MaxPlayers);
            break;
        }
    }

    // Why the players cannot meet; empty while they still may.
    const std::string& Failure() const { return failure_; }
    // The connection went after it was made (during the ready phase or the match).
    bool ConnectionLost() const { return lost_; }

private:
    enum class Next { None, ConnectNameServer, ConnectRegion, CreateRoom, JoinLobby, JoinRandom };

    void OnRegionListReceived(const std::vector<Rooms::Region>& regions) override
    {
        if (regions.empty()) {
            Fail("the name server offers no region");
            return;
        }
        // Both scripted players must meet in one region: the first the name server lists.
        region_ = regions.front().code;
        next_ = Next::ConnectRegion;
    }
    void OnConnectedToMaster() override
    {
        next_ = options_.mode == OnlineRunOptions::Mode::Host ? Next::CreateRoom : Next::JoinLobby;
    }
    void OnJoinedLobby() override { next_ = Next::JoinRandom; }
    void OnJoinRandomFailed(std::int32_t, const std::string& message) override
    {
        // The host may not have made its room yet: ask again shortly.
        Engine::Log::Info("OnlineRunner random join failed: " + message);
        retryAt_ = Clock::now() + RandomJoinRetry;
        next_ = Next::JoinRandom;
    }
    void OnCreateRoomFailed(std::int32_t, const std::string& message) override
    {
        Fail("creating the room failed: " + message);
    }
    void OnJoinRoomFailed(std::int32_t, const std::string& message) override
    {
        Fail("joining the room failed: " + message);
    }
    void OnFailedToConnect(Rooms::DisconnectCause cause) override
    {
        Fail("could not connect to the room service at " + options_.server.host + ":" +
             std::to_string(options_.server.port) + ": " + Rooms::CauseName(cause));
    }
    void OnConnectionFailed(Rooms::DisconnectCause cause) override
    {
        Fail(std::string("the connection to the room service was lost: ") + Rooms::CauseName(cause));
        lost_ = true;
    }
    void OnDisconnected(Rooms::DisconnectCause cause) override
    {
        if (!leaving_)
            lost_ = true;
        if (failure_.empty() && !leaving_)
            Fail(std::string("disconnected from the room service: ") + Rooms::CauseName(cause));
    }
    void OnLeftRoom() override { leaving_ = true; }

    void Fail(const std::string& why)
    {
        if (failure_.empty())
            failure_ = why;
    }

    Rooms::RoomClient& client_;
    const OnlineRunOptions& options_;
    Next next_ = Next::None;
    std::string region_;
    Clock::time_point retryAt_{};
    std::string failure_;
    bool lost_ = false;
    bool leaving_ = false;
};

// Feeds the level's tick clock one tick length only when it holds no due tick, so no frame runs
// more than one tick and the world of every tick can be read between frames; and no sooner than
// the tick rate allows. Which keys a tick gets never depends on this: the script is read by tick.
class TickPacer {
public:
    TickPacer(float tickSeconds, double ticksPerSecond)
        : tick_(tickSeconds),
          period_(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / ticksPerSecond)))
    {}
    float NextFrameSeconds()
    {
        fed_ = !pending_ && Clock::now() >= nextAt_;
        return fed_ ? tick_ : 0.0f;
    }
    void AfterFrame(bool clockExists, bool advanced)
    {
        if (!clockExists)
            pending_ = false;
        else if (advanced) {
            pending_ = false;
            nextAt_ = Clock::now() + period_;
        } else if (fed_)
            pending_ = true; // the clock holds the tick it was given and runs it once it can
    }

private:
    float tick_;
    Clock::duration period_;
    Clock::time_point nextAt_{};
    bool pending_ = false;
    bool fed_ = false;
};

// Writes every chat line the HUD's message stack takes, oldest first, as "chat: <name>: <text>".
// The stack holds the last three lines, newest first; what is new since the last look is what
// stands in front of the lines seen before.
class ChatEcho {
public:
    explicit ChatEcho(std::ostream& out) : out_(out) {}
    void Look()
    {
        const Screens::CameraUI* hud = Screens::CameraUI::Instance();
        std::vector<std::string> lines;
        if (hud)
            for (const std::string& line : hud->stackMsg)
                lines.push_back(line);
        const std::size_t fresh = FreshCount(lines);
        for (std::size_t i = fresh; i-- > 0;) {
            std::string line = lines[i];
            if (!line.empty() && line.back() == '\n')
                line.pop_back();
            out_ << "chat: " << line << std::endl;
        }
        seen_ = std::move(lines);
    }

private:
    // The fewest lines in front whose removal leaves the newest lines seen before.
    std::size_t FreshCount(const std::vector<std::string>& lines) const
    {
        for (std::size_t fresh = 0; fresh <= lines.size(); ++fresh) {
            const std::size_t kept = lines.size() - fresh;
            if (kept > seen_.size())
                continue;
            if (kept < seen_.size() && lines.size() < static_cast<std::size_t>(Screens::CameraUI::MESSAGE_LINES))
                continue; // lines drop out only from a full stack
            if (std::equal(lines.begin() + static_cast<std::ptrdiff_t>(fresh), lines.end(), seen_.begin()))
                return fresh;
        }
        return lines.size();
    }

    std::ostream& out_;
    std::vector<std::string> seen_;
};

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

// However the run ends: leaves the room as the HUD's leave button would, so the other device sees
// a departure rather than a time-out, and restores the process-wide hooks the run set.
struct RunHooks {
    Rooms::RoomClient& client;
    int sceneLoadedId = 0;
    ~RunHooks()
    {
        if (client.InRoom() && client.LeaveRoom())
            PumpFor(client, 2.0, [this] { return !client.InRoom(); });
        client.Disconnect();
        client.Pump();
        Model::Player::SetControlSource(nullptr);
        Manager::MatchRoom::Set(nullptr);
        Engine::SceneManager::RemoveSceneLoaded(sceneLoadedId);
    }
};

} // namespace

std::optional<OnlineRunOptions> OnlineRunner::ParseArguments(const std::vector<std::string>& arguments,
                                                             std::string& error)
{
    OnlineRunOptions options;
    bool server = false, host = false, join = false;
    for (std::size_t i = 0; i < arguments.size() && error.empty(); ++i) {
        const std::string& word = arguments[i];
        const bool hasValue = i + 1 < arguments.size();
        auto number = [&](int& into) {
            const std::string& text = arguments[++i];
            try {
                std::size_t used = 0;
                into = std::stoi(text, &used);
                if (used != text.size())
                    throw std::invalid_argument("trailing text");
            } catch (const std::exception&) {
                error = word + " needs a whole number, not \"" + text + "\"";
            }
        };
        if (word == "--server" && hasValue) {
            const std::string& text = arguments[++i];
            if (auto address = Rooms::ParseServerAddress(text)) {
                options.server = *address;
                server = true;
            } else {
                error = "--server needs HOST:PORT, not \"" + text + "\"";
            }
        } else if (word == "--host-level" && hasValue) {
            number(options.level);
            host = true;
        } else if (word == "--join-any") {
            join = true;
        } else if (word == "--inputs" && hasValue) {
            options.inputs = arguments[++i];
        } else if (word == "--max-ticks" && hasValue) {
            number(options.maxTicks);
        } else if (word == "--assets" && hasValue) {
            options.assetRoots.push_back(arguments[++i]);
        } else if (word == "--restart-after-end") {
            options.restartAfterEnd = true;
        }
    }
    if (!error.empty())
        return std::nullopt;
    if (!server) {
        if (host || join)
            error = std::string(host ? "--host-level" : "--join-any") + " needs --server HOST:PORT";
        return std::nullopt;
    }
    if (host == join) {
        error = host ? "--host-level and --join-any exclude each other" : "--server needs --host-level N or --join-any";
        return std::nullopt;
    }
    options.mode = host ? OnlineRunOptions::Mode::Host : OnlineRunOptions::Mode::JoinAny;
    return options;
}

int OnlineRunner::Run(const OnlineRunOptions& options, std::ostream& out, std::ostream& errors,
                      LevelRunResult* resultOut)
{
    const bool hosting = options.mode == OnlineRunOptions::Mode::Host;
    if (hosting && (options.level < 1 || options.level > Manager::GameConfig::MAX_LEVEL)) {
        errors << "level " << options.level << ": no such level (levels are 1 to 20)\n";
        return 2;
    }
    if (!Engine::Application::IsInitialized()) {
        Engine::ApplicationOptions app;
        app.headless = options.headless;
        app.assetRoots = options.assetRoots;
        Engine::Application::Init(app);
    } else {
        for (auto root = options.assetRoots.rbegin(); root != options.assetRoots.rend(); ++root)
            Engine::Resources::AddRoot(*root);
    }

    // What can be found unreadable before meeting anyone is reported first. The joiner learns its
    // level from the room; the level start reports that one.
    if (hosting) {
        try {
            LevelFiles::Load(std::to_string(options.level), ResourceLevelSource());
        } catch (const Json::JsonError& error) {
            errors << error.what() << "\n";
            return 2;
        }
    }
    InputScript script;
    if (options.inputs) {
        try {
            script = InputScript::Load(options.inputs->string());
        } catch (const Json::JsonError& error) {
            errors << error.what() << "\n";
            return 2;
        }
    }

    Rooms::RoomClient& client = Manager::RoomService::Client();
    client.Settings().nameServerHost = options.server.host;
    client.Settings().nameServerPort = options.server.port;
    const std::string alias = Engine::Settings::GetString(Manager::GameConfig::USER_ALIAS);
    client.SetNickName(alias.empty() ? (hosting ? "Host" : "Guest") : alias);
    Manager::RoomService::Install();

    ScriptedControls controls(script, false);
    RunHooks hooks{client};
    Manager::MatchRoom::Set(&client);
    int levelLoads = 0;
    hooks.sceneLoadedId = Engine::SceneManager::AddSceneLoaded([&controls, &levelLoads](const std::string& scene) {
        if (scene != ReadyHandshake::LevelScene)
            return;
        ++levelLoads;
        controls.Restart();
    });
    ChatEcho chat(errors);
    Model::Player::SetControlSource([&controls] { return controls.Read(); });

    std::optional<int> otherEnd;
    Rooms::Subscription endReceiver = client.AddReceiver(
        MatchEndCall, [&otherEnd, &client](const Rooms::CallContext& call, const std::vector<Rooms::Value>& arguments) {
            const Rooms::Room* room = client.CurrentRoom();
            if (!room || call.sender == room->localNumber || !room->FindPlayer(call.sender) || arguments.size() != 1)
                return;
            if (std::optional<std::int32_t> tick = arguments[0].AsInt())
                otherEnd = *tick;
        });

    // ---- meeting and the ready marks, on wall-clock frames
    Meeting meeting(client, options);
    ReadyHandshake handshake(client);
    meeting.Begin();
    const Clock::time_point meetStart = Clock::now();
    Clock::time_point last = meetStart;
    while (!handshake.IsLoadIssued()) {
        const Clock::time_point now = Clock::now();
        const double frame = std::chrono::duration<double>(now - last).count();
        last = now;
        Engine::Application::Frame(static_cast<float>(frame));
        meeting.Step();
        handshake.Update(frame);
        if (!meeting.Failure().empty()) {
            errors << meeting.Failure() << "\n";
            return 1;
        }
        if (SecondsSince(meetStart) > options.meetSeconds) {
            errors << (client.InRoom() ? "the other player did not get ready" : "no room to play in") << " within "
                   << options.meetSeconds << " s\n";
            return 1;
        }
        std::this_thread::sleep_for(IdleWait);
    }

    // ---- the match: one tick a frame at most, every tick's world kept for the agreement below
    const int levelNumber = hosting ? options.level : 0;
    // The room service takes a bounded number of messages a second from each player, and every
    // tick sends one: a run without a window plays as fast as that allows with room to spare, a
    // run in a window plays in real time.
    const double tickSeconds = Lockstep::LockstepConfig::Current().deltaTime.ToDouble();
    const double ticksPerSecond =
        Engine::Application::IsHeadless() ? Rooms::Limits::MessagesPerSecond / 2.0 : 1.0 / tickSeconds;
    TickPacer pacer(static_cast<float>(tickSeconds), ticksPerSecond);
    std::map<int, LevelRunResult> history;
    bool disconnected = false;
    bool placedLogged = false;
    int lastTicks = -1;
    // The result panel's button was pressed; the level it loads has not been built yet.
    bool pressed = false;
    int loadsAtPress = 0;
    bool restarted = false;
    int ticksBefore = 0;
    Clock::time_point levelStart = meetStart;
    Clock::time_point lastFrame = Clock::now();
    for (;;) {
        const bool restarting = pressed && levelLoads == loadsAtPress;
        const Clock::time_point now = Clock::now();
        // The restart countdown runs on the frame time; no tick is due while the match is over.
        Engine::Application::Frame(restarting ? std::chrono::duration<float>(now - lastFrame).count()
                                              : pacer.NextFrameSeconds());
        lastFrame = now;
        chat.Look();
        if (pressed && !restarting && !restarted) {
            restarted = true;
            // The next level's scene is built: its match starts anew.
            levelStart = Clock::now();
            history.clear();
            placedLogged = false;
            pacer = TickPacer(static_cast<float>(tickSeconds), ticksPerSecond);
            Engine::Log::Info("OnlineRunner: the result panel loaded the next level");
        }
        LockstepManager* manager = LockstepManager::Instance();
        const int ticks = LockstepManager::Ticks();
        const bool advanced = ticks != lastTicks;
        pacer.AfterFrame(manager && manager->Core(), advanced);
        LevelBase* level = LevelBase::Instance();
        if (advanced && manager && manager->Core()) {
            lastTicks = ticks;
            LevelRunResult state = LevelRunResult::Current(levelNumber);
            history[ticks] = state;
            if (history.size() > HistoryTicks)
                history.erase(history.begin());
        }
        if (level && !level->startError.empty() && !level->isPlaced) {
            errors << "Text/" << level->levelId + 1 << ": " << level->startError << "\n";
            return 2;
        }
        if (level && level->isPlaced && !placedLogged && !restarting) {
            placedLogged = true;
            Engine::Log::Info("OnlineRunner: the level is handed to the players at tick " + std::to_string(ticks));
        }
        const bool running = manager && manager->Core() && manager->Core()->State() == Lockstep::LockstepCore::RUNNING;
        if (!running && ticks == 0 && SecondsSince(levelStart) > options.meetSeconds) {
            errors << "the match did not start within " << options.meetSeconds << " s\n";
            return 1;
        }
        if ((running || (level && level->isOtherPlayerOut)) && OtherPlayerGone(client)) {
            disconnected = true;
            break;
        }
        // Between the end and the next level only the room tells of the other's departure.
        if (meeting.ConnectionLost() || (restarting && OtherPlayerGone(client))) {
            disconnected = true;
            break;
        }
        if (!restarting && level && level->isEnded && options.restartAfterEnd && !pressed && !level->isOtherPlayerOut) {
            if (!LevelRunner::PressResultButton()) {
                errors << "the result panel has no restart button\n";
                return 2;
            }
            pressed = true;
            loadsAtPress = levelLoads;
            // The tick limit is the whole run's: the next level's clock starts from 0.
            ticksBefore = ticks;
            continue;
        }
        // The other device stopped at otherEnd: no tick after it can be simulated here.
        if (!restarting &&
            ((level && level->isEnded) || ticksBefore + ticks >= options.maxTicks || (otherEnd && ticks >= *otherEnd)))
            break;
        if (!advanced || restarting)
            std::this_thread::sleep_for(IdleWait);
    }
    const int endTick = LockstepManager::Ticks();
    LevelRunResult result = LevelRunResult::Current(levelNumber);
    history[endTick] = result;

    if (disconnected && (meeting.ConnectionLost() || !client.IsConnected())) {
        // The room went with the connection: nobody left, the service is gone.
        Engine::Log::Info("OnlineRunner: the connection to the room service was lost at tick " +
                          std::to_string(endTick));
    } else if (disconnected) {
        Engine::Log::Info("OnlineRunner: the other player left the match at tick " + std::to_string(endTick));
    } else {
        // The other device may have stopped a few ticks before or after this one: both report the
        // last tick both simulated.
        client.Call(MatchEndCall, Rooms::CallTarget::Others, {Rooms::Value(static_cast<std::int32_t>(endTick))});
        PumpFor(client, options.settleSeconds,
                [&] { return otherEnd || OtherPlayerGone(client) || meeting.ConnectionLost(); });
        if (otherEnd && *otherEnd < endTick) {
            auto atOrBefore = history.upper_bound(*otherEnd);
            if (atOrBefore != history.begin())
                result = std::prev(atOrBefore)->second;
        }
    }

    const LevelBase* level = LevelBase::Instance();
    result.outcome = !disconnected && level && level->isEnded ? (level->isFinishLevel ? "win" : "loss") : "running";

    out << result.Json() << std::endl;
    if (resultOut)
        *resultOut = result;
    return 0;
}

} // namespace Brenso::Game::Level
