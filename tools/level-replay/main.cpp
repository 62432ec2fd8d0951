// level-replay: plays one shipped level headless from a replay script and prints the run's result
// line (the final tick and world checksum), as `brenso --headless --play-level N --inputs FILE`
// does, in a program that opens no window, plays no sound and joins no network. It builds without
// the presentation libraries, so scripts/determinism-check cross-builds it for the ARM processors
// and compares its checksums with the game's.
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "game/rooms/RoomService.h"
#include "game/runner/GameOptions.h"
#include "game/runner/LevelLoadingDialog.h"
#include "game/runner/LevelRunner.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/engine/Application.h"
#include "platform/engine/CommandLine.h"
#include "platform/engine/Log.h"
#include "platform/render/RenderSystem.h"
#include "platform/touch/TouchControls.h"

namespace {

using Brenso::Game::Runner::GameOptions;
namespace Engine = Brenso::Engine;

constexpr int ExitUsage = 64;
constexpr const char* Usage =
    "usage: level-replay --play-level N --inputs FILE [--assets DIR]... [--data DIR] [--max-ticks T]";

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> errors;
    GameOptions options = GameOptions::Read(Engine::CommandLine::Arguments(argc, argv), errors);
    if (errors.empty() && (!options.playLevel || !options.inputs || options.server || options.uiScript ||
                           options.screenshot || options.scene))
        errors.push_back(Usage);
    for (const std::string& error : errors)
        std::cerr << "level-replay: " << error << "\n";
    if (!errors.empty())
        return ExitUsage;
    options.headless = true;

    // The resource roots are the --assets folders alone: this program has no build of its own
    // that generates art, so it reads the shipped and generated folders it is given.
    Engine::Application::Init(options.Application({}));
    if (!options.verbose)
        Engine::Log::SetTerminalLevel(Engine::Log::Level::Warning);
    Brenso::Render::RenderOptions render;
    render.headless = true;
    Brenso::Render::RenderSystem::Instance().Start(render);
    Engine::Application::AddSystem(&Brenso::Touch::TouchControls::Main());
    std::unique_ptr<Brenso::Audio::SoundPlayer> sound = Brenso::Audio::SoundPlayer::Create(true);

    Brenso::Game::Runner::LevelLoadingDialog::Open();
    const int code = Brenso::Game::Runner::LevelRunner::Run(options.LevelRun(), std::cout, std::cerr);
    Engine::Application::Shutdown();
    Brenso::Game::Manager::RoomService::Shutdown();
    return code;
}
