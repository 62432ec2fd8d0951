// OnlineRunner: one scripted player of an online match. It meets the other player through the room
// service as the lobby screens would (--host-level N creates the make-room screen's room for
// level N; --join-any joins one room by random join as quick play does), marks itself ready and
// loads "Level" as the ready room does, plays its own character from its input script, and reports
// the match as the same one JSON line as single play. Every chat line its HUD shows goes to the
// error stream as "chat: <name>: <text>".
//
// A run has three phases: meet (room, ready marks, the level load), play (one tick a frame at
// most, every tick's world kept) and settle. The two devices may end a match a few ticks apart
// (each stops when it learns of the end), so in settle each runner tells the other the last tick
// it simulated and both report the world at the earlier of the two ticks: the last one both
// devices simulated.
#pragma once

#include <chrono>
#include <iosfwd>
#include <map>
#include <optional>

#include "game/level/ReadyHandshake.h"
#include "game/runner/ChatEcho.h"
#include "game/runner/InputScript.h"
#include "game/runner/LevelRunResult.h"
#include "game/runner/RoomMeeting.h"
#include "game/runner/RunOptions.h"
#include "game/runner/ScriptedControls.h"
#include "game/runner/TickPacer.h"
#include "platform/rooms/ClientSettings.h"
#include "platform/rooms/RoomClient.h"

namespace Brenso::Game::Runner {

struct OnlineRunOptions : RunOptions {
    enum class Mode { Host, JoinAny };
    Mode mode = Mode::Host;
    Rooms::ServerAddress server; // the name server
    // `level` is the hosted room's (a joiner plays the room's). Online, the result panel's button
    // that `restartAfterEnd` presses goes through the ready handshake inside the level, then the
    // restart countdown.
    // Wall-clock limits of the phases that wait on the other player.
    double meetSeconds = 120.0; // until both have loaded the level
    double settleSeconds = 5.0; // for the other's last tick after the end
};

class OnlineRunner {
public:
    // Exit codes: 0 after a match (any outcome, the disconnect end included); 2 when the level or
    // the script cannot be read; 1 when the players never met (no connection, no room, time-out).
    // Failures write one line to errors.
    static int Run(const OnlineRunOptions& options, std::ostream& out, std::ostream& errors,
                   LevelRunResult* result = nullptr);

private:
    using Clock = std::chrono::steady_clock;

    // However the run ends: leaves the room as the HUD's leave button would, so the other device
    // sees a departure rather than a time-out, and restores the process-wide hooks the run set.
    struct RunHooks {
        Rooms::RoomClient& client;
        int sceneLoadedId = 0;
        ~RunHooks();
    };
    // The result panel's button was pressed after the end; the level it loads has not been built
    // while `levelLoads` still equals `loadsAtPress`.
    struct ResultPanelRestart {
        bool pressed = false;
        int loadsAtPress = 0;
        bool begun = false; // the next level's scene is built and its match has begun
    };

    OnlineRunner(const OnlineRunOptions& options, const InputScript& script, Rooms::RoomClient& client,
                 std::ostream& errors);

    // Exit code when the players never met, else nothing.
    std::optional<int> Meet();
    // Exit code when the match could not be played, else nothing (`disconnected_` tells how it ended).
    std::optional<int> Play();
    // The world at the last tick both devices simulated.
    LevelRunResult Settle();

    bool WaitingForNextLevel() const { return restart_.pressed && levelLoads_ == restart_.loadsAtPress; }
    // One frame of the match; true when it simulated a tick.
    bool PlayFrame(bool restarting);
    void BeginNextLevel();

    const OnlineRunOptions& options_;
    Rooms::RoomClient& client_;
    std::ostream& errors_;
    const int levelNumber_; // the hosted level; 0 for a joiner, who reports the room's
    ScriptedControls controls_;
    RunHooks hooks_;
    int levelLoads_ = 0;
    ChatEcho chat_;
    std::optional<int> otherEnd_; // the last tick the other device simulated
    Rooms::Subscription endReceiver_;
    RoomMeeting meeting_;
    Level::ReadyHandshake handshake_;

    // ---- the match
    double tickSeconds_ = 0.0, ticksPerSecond_ = 0.0;
    std::optional<TickPacer> pacer_;
    std::map<int, LevelRunResult> history_;
    int lastTicks_ = -1;
    int ticksBefore_ = 0; // the ended levels' ticks: the tick limit is the whole run's
    bool placedLogged_ = false;
    bool disconnected_ = false;
    ResultPanelRestart restart_;
    Clock::time_point levelStart_{}, lastFrame_{};
};

} // namespace Brenso::Game::Runner
