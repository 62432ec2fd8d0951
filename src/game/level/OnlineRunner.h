// OnlineRunner: one scripted player of an online match. It meets the other player through the room
// service as the lobby screens would (--host-level N creates the make-room screen's room for
// level N; --join-any joins one room by random join as quick play does), marks itself ready and
// loads "Level" as the ready room does, plays its own character from its input script, and reports
// the match as the same one JSON line as single play. Every chat line its HUD shows goes to the
// error stream as "chat: <name>: <text>".
//
// The two devices may end a match a few ticks apart (each stops when it learns of the end), so
// after its end each runner tells the other the last tick it simulated and both report the world
// at the earlier of the two ticks: the last one both devices simulated.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "game/level/LevelRunner.h"
#include "platform/rooms/ClientSettings.h"

namespace Brenso::Game::Level {

struct OnlineRunOptions {
    enum class Mode { Host, JoinAny };
    Mode mode = Mode::Host;
    Rooms::ServerAddress server;                   // --server HOST:PORT
    int level = 1;                                 // --host-level N (1..20); a joiner plays the room's
    std::optional<std::filesystem::path> inputs;   // --inputs FILE: this player's character
    int maxTicks = 20000;                          // --max-ticks T, over the whole run
    std::vector<std::filesystem::path> assetRoots; // --assets DIR; searched in order
    bool headless = true;
    // --restart-after-end: when the level ends, press the result panel's button (the ready
    // handshake inside the level, then the restart countdown) and play on in the level it loads,
    // until the tick limit or the next end.
    bool restartAfterEnd = false;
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
    // Parses --server HOST:PORT with --host-level N or --join-any, and --inputs FILE, --max-ticks T,
    // --assets DIR, --restart-after-end; unknown words are left for the caller. Returns nullopt without --server (error
    // stays empty) and on a malformed command line (error says what is wrong).
    static std::optional<OnlineRunOptions> ParseArguments(const std::vector<std::string>& arguments,
                                                          std::string& error);
};

} // namespace Brenso::Game::Level
