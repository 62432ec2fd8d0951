// GameOptions: everything the game's command line can say, read through the one table of its
// options (GameOptions.cpp; an option is one row there). What the run is follows from them (Start).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/runner/LevelRunner.h"
#include "game/runner/OnlineRunner.h"
#include "platform/engine/Application.h"
#include "platform/engine/CommandLine.h"
#include "platform/rooms/ClientSettings.h"

namespace Brenso::Game::Runner {

struct GameOptions {
    bool headless = false;                           // --headless: no window and no sound
    std::vector<std::filesystem::path> assetRoots;   // --assets DIR: searched before the shipped roots
    std::filesystem::path dataPath;                  // --data DIR: stored settings, cloud store, logs
    std::optional<int> playLevel;                    // --play-level N
    std::optional<Rooms::ServerAddress> server;      // --server HOST:PORT, the name server
    std::optional<int> hostLevel;                    // --host-level N
    bool joinAny = false;                            // --join-any
    std::optional<std::filesystem::path> inputs;     // --inputs FILE
    std::optional<int> maxTicks;                     // --max-ticks T
    bool restartAfterEnd = false;                    // --restart-after-end
    std::optional<std::filesystem::path> screenshot; // --screenshot FILE
    std::optional<int> frames;                       // --frames N: the frame the screenshot takes
    std::optional<std::filesystem::path> uiScript;   // --ui-script FILE
    bool verbose = false;                            // --verbose: every console line on the terminal
    std::optional<std::string> scene;                // --scene NAME: opened once the entry scene is done

    static const std::vector<Engine::CommandOption<GameOptions>>& Table();
    // Reads the command line. The errors name every unknown word and every missing or malformed
    // value, each once; once every word reads, the options that do not go together.
    static GameOptions Read(const std::vector<std::string>& arguments, std::vector<std::string>& errors);

    enum class Start {
        EntryScene, // the window on the loading screen (the name server from --server)
        UiScript,   // the game from the loading screen, or from --play-level N, played by the script
        PlayLevel,  // --play-level N alone, ending with the level's result line
        Online,     // a scripted online player: --server with --host-level N or --join-any
    };
    Start GetStart() const;
    // The engine's start: the --assets roots in front of the shipped ones.
    Engine::ApplicationOptions Application(const std::vector<std::filesystem::path>& shippedRoots) const;
    // The run's options; its resource roots are the application's.
    LevelRunOptions LevelRun() const;
    OnlineRunOptions OnlineRun() const;
};

} // namespace Brenso::Game::Runner
