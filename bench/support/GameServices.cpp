// Game services for benchmarks, started in GameApp's order.
#include "bench/support/GameServices.h"

#include <unistd.h>

#include <chrono>
#include <string>

#include "game/screens/CommonDialog.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Template.h"
#include "platform/render/RenderSystem.h"
#include "platform/touch/TouchControls.h"

namespace Brenso::Bench {

// Brings the engine up headless in a fixed order and times it: the application first, then the
// render system, touch controls, sound player and common dialog, which is switched to its loading
// mode if there is one. The data directory carries the process id, so benchmarks running at once
// keep apart. The destructor drops the sound player before the application shuts down and deletes
// that directory last.
GameServices::GameServices()
    : data_(std::filesystem::temp_directory_path() / ("brenso-bench-" + std::to_string(::getpid())))
{
    Engine::Log::SetQuiet(true);
    const auto start = std::chrono::steady_clock::now();
    Engine::ApplicationOptions options;
    options.headless = true;
    options.dataPath = data_;
    options.assetRoots = {BRENSO_ASSETS_DIR, BRENSO_GENERATED_ASSETS_DIR};
    Engine::Application::Init(options);
    Render::RenderOptions render;
    render.headless = true;
    Render::RenderSystem::Instance().Start(render);
    Engine::Application::AddSystem(&Touch::TouchControls::Main());
    sound_ = Audio::SoundPlayer::CreateForApplication();
    // A prefab that does not load is skipped, and so is the loading mode below when no dialog
    // instance exists.
    if (auto dialog = Engine::Resources::Load<Engine::Template>("Prefab/CommonDialog"))
        Engine::Instantiate(*dialog);
    if (Game::Screens::CommonDialog* dialog = Game::Screens::CommonDialog::Instance()) {
        dialog->typeDialog = Game::Screens::TypeDialog::LoadingGame;
        dialog->ShowLoading();
    }
    startUpSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

GameServices::~GameServices()
{
    sound_.reset();
    Engine::Application::Shutdown();
    std::filesystem::remove_all(data_);
}

std::optional<std::filesystem::path> GameServices::Replay(int level)
{
    // Level 7 gives tests/replays/level7.json under the source tree.
    const std::filesystem::path file =
        std::filesystem::path(BRENSO_SOURCE_DIR) / "tests/replays" / ("level" + std::to_string(level) + ".json");
    if (!std::filesystem::exists(file))
        return std::nullopt;
    return file;
}

} // namespace Brenso::Bench
