#include "app/GameApp.h"

#include <iostream>
#include <memory>

#include "game/rooms/RoomService.h"
#include "game/runner/GameOptions.h"
#include "game/screens/CommonDialog.h"
#include "platform/ads/AdsService.h"
#include "platform/adsview/ToolkitVideoPanel.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/engine/Application.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Template.h"
#include "platform/render/RenderSystem.h"
#include "platform/touch/SdlKeySource.h"
#include "platform/touch/TouchControls.h"

namespace Brenso::App {

namespace {
constexpr int ExitUsage = 64;
} // namespace

int GameApp::Main(const std::vector<std::string>& arguments)
{
    std::vector<std::string> errors;
    const Game::Runner::GameOptions options = Game::Runner::GameOptions::Read(arguments, errors);
    for (const std::string& error : errors)
        std::cerr << "brenso: " << error << "\n";
    if (!errors.empty())
        return ExitUsage;

    Engine::Application::Init(options.Application({BRENSO_ASSETS_DIR, BRENSO_GENERATED_ASSETS_DIR}));
    const bool headless = Engine::Application::IsHeadless();

    Render::RenderSystem& render = Render::RenderSystem::Instance();
    Render::RenderOptions renderOptions;
    renderOptions.headless = headless;
    render.Start(renderOptions);
    if (options.screenshot)
        render.RequestScreenshot(*options.screenshot, options.frames.value_or(1));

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

    // Until the menus exist the game opens a level (the first without --play-level) in single play.
    const int code = options.IsOnline() ? Game::Runner::OnlineRunner::Run(options.OnlineRun(), std::cout, std::cerr)
                                        : Game::Runner::LevelRunner::Run(options.LevelRun(), std::cout, std::cerr);
    // The scene's objects quit while the room client they talk through still exists; then the
    // room service unhooks its frame system before static destruction.
    Engine::Application::Shutdown();
    Game::Manager::RoomService::Shutdown();
    return code;
}

} // namespace Brenso::App
