/*
 * Turns the command line into a GameOptions, checks that the options go together, and gives each
 * runner the part it needs. Read fills the fields through Table and runs Conflicts only when that
 * left no errors. GetStart derives the kind of run from the fields alone, and Conflicts relies on
 * it too, so a change in its order also changes which options are refused. Application, LevelRun
 * and OnlineRun only copy fields out and check nothing themselves.
 */
#include "game/runner/GameOptions.h"

namespace Brenso::Game::Runner {

namespace {

using Option = Engine::CommandOption<GameOptions>;

constexpr const char* LevelRuns = "--play-level N, or --server HOST:PORT with --host-level N or --join-any";

// The mistakes in how the options go together.
std::vector<std::string> Conflicts(const GameOptions& options)
{
    std::vector<std::string> conflicts;
    // The online option the messages name: --host-level when both are given, null when neither is.
    const char* online = options.hostLevel ? "--host-level" : options.joinAny ? "--join-any" : nullptr;
    if (online && !options.server)
        conflicts.push_back(std::string(online) + " needs --server HOST:PORT");
    if (options.hostLevel && options.joinAny)
        conflicts.push_back("--host-level and --join-any exclude each other");
    // With a UI script the pair is allowed: the script can start from the level while the server
    // names the name server.
    if (options.playLevel && options.server && !options.uiScript)
        conflicts.push_back("--play-level and --server exclude each other");
    if (online && options.uiScript)
        conflicts.push_back("--ui-script and " + std::string(online) + " exclude each other");
    // GetStart puts the UI script first, so --ui-script FILE with --play-level 3 is no level run,
    // and --inputs, --max-ticks or --restart-after-end beside it is refused.
    const GameOptions::Start start = options.GetStart();
    const bool levelRun = start == GameOptions::Start::PlayLevel || start == GameOptions::Start::Online;
    for (const auto& [given, word] :
         {std::pair{options.inputs.has_value(), "--inputs"}, std::pair{options.maxTicks.has_value(), "--max-ticks"},
          std::pair{options.restartAfterEnd, "--restart-after-end"}})
        if (given && !levelRun)
            conflicts.push_back(std::string(word) + " needs " + LevelRuns);
    // Without a window the loading screen would never end.
    if (options.headless && start == GameOptions::Start::EntryScene)
        conflicts.push_back(std::string("--headless needs --ui-script FILE, ") + LevelRuns);
    // A UI script alone does not exclude --scene, since that run passes through the entry scene as
    // well.
    if (options.scene && (options.playLevel || online))
        conflicts.push_back("--scene opens a scene from the entry scene: it excludes " + std::string(LevelRuns));
    if (options.frames && !options.screenshot)
        conflicts.push_back("--frames needs --screenshot FILE");
    return conflicts;
}

// Fills the part that both kinds of level run share. Without --max-ticks the run keeps the default
// that RunOptions came with.
void Apply(const GameOptions& options, RunOptions& run)
{
    run.inputs = options.inputs;
    if (options.maxTicks)
        run.maxTicks = *options.maxTicks;
    run.headless = options.headless;
    run.restartAfterEnd = options.restartAfterEnd;
}

} // namespace

const std::vector<Option>& GameOptions::Table()
{
    // Built once, on the first call, and kept for the program's life, so the returned reference
    // stays valid.
    static const std::vector<Option> table = {
        Option::Flag("--headless", &GameOptions::headless),
        Option::Value("--assets", "a folder", &GameOptions::assetRoots),
        Option::Value("--data", "a folder", &GameOptions::dataPath),
        Option::Value("--play-level", "a whole number", &GameOptions::playLevel),
        Option::Value("--server", "HOST:PORT", &GameOptions::server, Rooms::ParseServerAddress),
        Option::Value("--host-level", "a whole number", &GameOptions::hostLevel),
        Option::Flag("--join-any", &GameOptions::joinAny),
        Option::Value("--inputs", "a file", &GameOptions::inputs),
        Option::Value("--max-ticks", "a whole number", &GameOptions::maxTicks),
        Option::Flag("--restart-after-end", &GameOptions::restartAfterEnd),
        Option::Value("--screenshot", "a file", &GameOptions::screenshot),
        Option::Value("--frames", "a whole number", &GameOptions::frames),
        Option::Value("--ui-script", "a file", &GameOptions::uiScript),
        Option::Flag("--verbose", &GameOptions::verbose),
        Option::Value("--scene", "a scene name", &GameOptions::scene),
    };
    return table;
}

GameOptions GameOptions::Read(const std::vector<std::string>& arguments, std::vector<std::string>& errors)
{
    GameOptions options;
    errors = Engine::CommandLine::Read(Table(), arguments, options);
    if (errors.empty())
        errors = Conflicts(options);
    return options;
}

GameOptions::Start GameOptions::GetStart() const
{
    // The order decides where several are given: a script wins over a level, so its run reports
    // UiScript although playLevel is set, and the level must then be read from playLevel itself.
    if (uiScript)
        return Start::UiScript;
    if (hostLevel || joinAny)
        return Start::Online;
    if (playLevel)
        return Start::PlayLevel;
    return Start::EntryScene;
}

Engine::ApplicationOptions GameOptions::Application(const std::vector<std::filesystem::path>& shippedRoots) const
{
    Engine::ApplicationOptions app;
    app.headless = headless;
    app.dataPath = dataPath;
    app.assetRoots = assetRoots;
    app.assetRoots.insert(app.assetRoots.end(), shippedRoots.begin(), shippedRoots.end());
    return app;
}

LevelRunOptions GameOptions::LevelRun() const
{
    LevelRunOptions run;
    Apply(*this, run);
    // Level 1 is the fallback when no --play-level was given.
    run.level = playLevel.value_or(1);
    return run;
}

OnlineRunOptions GameOptions::OnlineRun() const
{
    OnlineRunOptions run;
    Apply(*this, run);
    // Conflicts refuses --host-level together with --join-any, so testing joinAny alone is enough;
    // with neither option the result is a host of level 1.
    run.mode = joinAny ? OnlineRunOptions::Mode::JoinAny : OnlineRunOptions::Mode::Host;
    if (server)
        run.server = *server;
    run.level = hostLevel.value_or(1);
    return run;
}

} // namespace Brenso::Game::Runner
