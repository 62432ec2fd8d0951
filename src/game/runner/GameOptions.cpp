#include "game/runner/GameOptions.h"

namespace Brenso::Game::Runner {

namespace {

using Option = Engine::CommandOption<GameOptions>;

// The mistakes in how the options go together.
std::vector<std::string> Conflicts(const GameOptions& options)
{
    std::vector<std::string> conflicts;
    if (!options.server && (options.hostLevel || options.joinAny))
        conflicts.push_back(std::string(options.hostLevel ? "--host-level" : "--join-any") +
                            " needs --server HOST:PORT");
    else if (options.server && options.hostLevel && options.joinAny)
        conflicts.push_back("--host-level and --join-any exclude each other");
    else if (options.server && !options.hostLevel && !options.joinAny)
        conflicts.push_back("--server needs --host-level N or --join-any");
    if (options.server && options.playLevel)
        conflicts.push_back("--play-level and --server exclude each other");
    if (options.frames && !options.screenshot)
        conflicts.push_back("--frames needs --screenshot FILE");
    return conflicts;
}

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
    run.level = playLevel.value_or(1);
    return run;
}

OnlineRunOptions GameOptions::OnlineRun() const
{
    OnlineRunOptions run;
    Apply(*this, run);
    run.mode = joinAny ? OnlineRunOptions::Mode::JoinAny : OnlineRunOptions::Mode::Host;
    if (server)
        run.server = *server;
    run.level = hostLevel.value_or(1);
    return run;
}

} // namespace Brenso::Game::Runner
