/*
 * Turns a command line into one run of the game and an exit code. Main reads the options, brings
 * up the engine, log, rendering, touch controls, video panel and sound in that order, and then
 * hands over to Run, which picks a runner or the entry scene. The later setup steps ask the engine
 * whether it is headless, so Init has to come first. Teardown happens in Main after Run has
 * returned, whichever way the run went.
 */
#include "app/GameApp.h"

#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "game/rooms/RoomService.h"
#include "game/runner/GameOptions.h"
#include "game/runner/GameStart.h"
#include "game/runner/LevelLoadingDialog.h"
#include "game/runner/LevelRunner.h"
#include "game/runner/OnlineRunner.h"
#include "game/runner/UiScriptRunner.h"
#include "platform/ads/AdsService.h"
#include "platform/adsview/ToolkitVideoPanel.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/render/RenderSystem.h"
#include "platform/touch/SdlKeySource.h"
#include "platform/touch/TouchControls.h"

namespace Brenso::App {

namespace {

using Game::Runner::GameOptions;

constexpr int ExitUsage = 64;
constexpr int ExitUnreadable = 2;
constexpr const char* ConsoleLogFile = "console-log.txt";

// The runners' exit codes are passed through unchanged. The entry scene is the one start that
// leaves the switch and enters the engine's main loop from here.
int Run(const GameOptions& options)
{
    switch (options.GetStart()) {
    case GameOptions::Start::Online:
        Game::Runner::LevelLoadingDialog::Open();
        return Game::Runner::OnlineRunner::Run(options.OnlineRun(), std::cout, std::cerr);
    case GameOptions::Start::PlayLevel:
        Game::Runner::LevelLoadingDialog::Open();
        return Game::Runner::LevelRunner::Run(options.LevelRun(), std::cout, std::cerr);
    case GameOptions::Start::UiScript:
        // A script may run without a level, so the loading dialog opens only when one is to be
        // played.
        if (options.playLevel)
            Game::Runner::LevelLoadingDialog::Open();
        return Game::Runner::UiScriptRunner::Run(options, std::cout, std::cerr);
    case GameOptions::Start::EntryScene:
        break;
    }
    // The entry scene carries the services kept for the whole run, the common dialog among them.
    if (std::optional<std::string> why = Game::Runner::GameStart::Begin(options)) {
        // A text from Begin is the reason the scene could not start; an empty optional means it
        // did.
        std::cerr << "brenso: " << *why << "\n";
        return ExitUnreadable;
    }
    Engine::Application::Run();
    return 0;
}

} // namespace

int GameApp::Main(const std::vector<std::string>& arguments)
{
    std::vector<std::string> errors;
    const Game::Runner::GameOptions options = Game::Runner::GameOptions::Read(arguments, errors);
    // All errors are printed before giving up, so one attempt shows every mistake. This comes
    // before Init, so the early return has nothing to tear down.
    for (const std::string& error : errors)
        std::cerr << "brenso: " << error << "\n";
    if (!errors.empty()) {
        std::cerr << "brenso: options: " << Engine::CommandLine::Known(Game::Runner::GameOptions::Table()) << "\n";
        return ExitUsage;
    }

    Engine::Application::Init(options.Application({BRENSO_ASSETS_DIR, BRENSO_GENERATED_ASSETS_DIR}));
    const bool headless = Engine::Application::IsHeadless();
    // The console's diagnostics are for the log file; a player's terminal sees what went wrong.
    const std::filesystem::path logFile = Engine::Application::PersistentDataPath() / ConsoleLogFile;
    // A log file that cannot be opened costs only a warning; the game still runs.
    if (!Engine::Log::SetFile(logFile))
        Engine::Log::Warning("cannot open " + logFile.string());
    if (!options.verbose)
        Engine::Log::SetTerminalLevel(Engine::Log::Level::Warning);

    Render::RenderSystem& render = Render::RenderSystem::Instance();
    Render::RenderOptions renderOptions;
    renderOptions.headless = headless;
    render.Start(renderOptions);
    // Requested before the run begins. Without a frame count the request is made with 1; with a
    // count of 30 it is made with 30.
    if (options.screenshot)
        render.RequestScreenshot(*options.screenshot, options.frames.value_or(1));

    Touch::TouchControls& touch = Touch::TouchControls::Main();
    if (!headless)
        touch.SetKeySource(&Touch::SdlKeySource::Instance());
    Engine::Application::AddSystem(&touch);

    // On desktop a rewarded video is a drawn countdown panel.
    if (!headless)
        Ads::AdsService::Instance().GetRewardedVideo().SetPanel(AdsView::ToolkitVideoPanel::Create());

    // Held by this local until Main returns, so the player outlives both the run and the shutdown
    // calls below.
    std::unique_ptr<Audio::SoundPlayer> sound = Audio::SoundPlayer::CreateForApplication();

    // The code is kept rather than returned at once, so a failed run goes through the same
    // shutdown as a good one.
    const int code = Run(options);
    // The scene's objects quit while the room client they talk through still exists; then the
    // room service unhooks its frame system before static destruction.
    Engine::Application::Shutdown();
    Game::Manager::RoomService::Shutdown();
    // Comes after both shutdowns, so that what they log can still reach the file.
    Engine::Log::SetFile({});
    return code;
}

} // namespace Brenso::App
