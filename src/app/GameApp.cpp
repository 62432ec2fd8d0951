#include "app/GameApp.h"

#include <iostream>
#include <memory>
#include <optional>
#include <set>

#include "game/level/LevelRunner.h"
#include "game/level/OnlineRunner.h"
#include "game/rooms/RoomService.h"
#include "game/screens/CommonDialog.h"
#include "platform/ads/AdsService.h"
#include "platform/adsview/ToolkitVideoPanel.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/engine/Application.h"
#include "platform/engine/CommandLine.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Template.h"
#include "platform/render/RenderSystem.h"
#include "platform/touch/SdlKeySource.h"
#include "platform/touch/TouchControls.h"

namespace Brenso::App {

namespace {

constexpr int ExitUsage = 64;

struct ScreenshotRequest {
    std::filesystem::path file;
    int frames = 1;
};

// Words of the game's own options that take a value, and those that stand alone.
const std::set<std::string>& OptionsWithValue()
{
    static const std::set<std::string> words = {"--play-level", "--inputs", "--max-ticks", "--screenshot",
                                                "--frames",     "--server", "--host-level"};
    return words;
}

bool IsFlag(const std::string& word) { return word == "--join-any" || word == "--restart-after-end"; }

// Reads --screenshot FILE and --frames N; reports words the game does not know.
bool ReadAppOptions(const std::vector<std::string>& rest, std::optional<ScreenshotRequest>& screenshot,
                    std::string& error)
{
    for (std::size_t i = 0; i < rest.size(); ++i) {
        const std::string& word = rest[i];
        if (IsFlag(word))
            continue;
        if (!OptionsWithValue().count(word)) {
            error = "unknown option \"" + word + "\"";
            return false;
        }
        if (i + 1 >= rest.size()) {
            error = word + " needs a value";
            return false;
        }
        const std::string& value = rest[++i];
        if (word == "--screenshot") {
            if (!screenshot)
                screenshot.emplace();
            screenshot->file = value;
        } else if (word == "--frames") {
            if (!screenshot)
                screenshot.emplace();
            try {
                screenshot->frames = std::stoi(value);
            } catch (const std::exception&) {
                error = "--frames needs a whole number, not \"" + value + "\"";
                return false;
            }
        }
    }
    if (screenshot && screenshot->file.empty()) {
        error = "--frames needs --screenshot FILE";
        return false;
    }
    return true;
}

} // namespace

int GameApp::Main(const std::vector<std::string>& arguments)
{
    Engine::CommandLine commandLine =
        Engine::CommandLine::Parse(arguments, {BRENSO_ASSETS_DIR, BRENSO_GENERATED_ASSETS_DIR});
    for (const std::string& error : commandLine.errors)
        std::cerr << "brenso: " << error << "\n";
    if (!commandLine.errors.empty())
        return ExitUsage;

    std::string error;
    std::optional<ScreenshotRequest> screenshot;
    std::optional<Game::Level::OnlineRunOptions> online =
        Game::Level::OnlineRunner::ParseArguments(commandLine.rest, error);
    std::optional<Game::Level::LevelRunOptions> play;
    if (error.empty() && !online)
        play = Game::Level::LevelRunner::ParseArguments(commandLine.rest, error);
    if (error.empty())
        ReadAppOptions(commandLine.rest, screenshot, error);
    if (!error.empty()) {
        std::cerr << "brenso: " << error << "\n";
        return ExitUsage;
    }
    // Until the menus exist the game opens the first level in single play.
    if (!online && !play)
        play = Game::Level::LevelRunOptions{};
    if (online)
        online->headless = commandLine.options.headless;
    else
        play->headless = commandLine.options.headless;

    Engine::Application::Init(commandLine.options);
    const bool headless = Engine::Application::IsHeadless();

    Render::RenderSystem& render = Render::RenderSystem::Instance();
    Render::RenderOptions renderOptions;
    renderOptions.headless = headless;
    render.Start(renderOptions);
    if (screenshot)
        render.RequestScreenshot(screenshot->file, screenshot->frames);

    Touch::TouchControls& touch = Touch::TouchControls::Main();
    if (!headless)
        touch.SetKeySource(&Touch::SdlKeySource::Instance());
    Engine::Application::AddSystem(&touch);

    // On desktop a rewarded video is a drawn countdown panel.
    if (!headless)
        Ads::AdsService::Instance().GetRewardedVideo().SetPanel(AdsView::ToolkitVideoPanel::Create());

    std::unique_ptr<Audio::SoundPlayer> sound = Audio::SoundPlayer::CreateForApplication();

    // The common dialog is kept across scenes; the first scene of the run makes it.
    if (auto dialog = Engine::Resources::Load<Engine::Template>("Prefab/CommonDialog"))
        Engine::Instantiate(*dialog);
    // As the level pages and the ready room do: the dialog spins in its level-loading mode until
    // the level has placed its pieces.
    if (Game::Screens::CommonDialog* dialog = Game::Screens::CommonDialog::Instance()) {
        dialog->typeDialog = Game::Screens::TypeDialog::LoadingGame;
        dialog->ShowLoading();
    }

    const int code = online ? Game::Level::OnlineRunner::Run(*online, std::cout, std::cerr)
                            : Game::Level::LevelRunner::Run(*play, std::cout, std::cerr);
    // The scene's objects quit while the room client they talk through still exists; then the
    // room service unhooks its frame system before static destruction.
    Engine::Application::Shutdown();
    Game::Manager::RoomService::Shutdown();
    return code;
}

} // namespace Brenso::App
