// online_client: one scripted online player, started by the online tests as the game executable
// would be: the engine's options first, then the online run's.
#include <iostream>

#include "game/level/OnlineRunner.h"
#include "game/rooms/RoomService.h"
#include "platform/engine/Application.h"
#include "platform/engine/CommandLine.h"

int main(int argc, char** argv)
{
    using namespace Brenso;
    Engine::ApplicationOptions defaults;
    defaults.headless = true;
    const Engine::CommandLine commandLine =
        Engine::CommandLine::Parse(Engine::CommandLine::Arguments(argc, argv), {BRENSO_ASSETS_DIR}, defaults);
    for (const std::string& error : commandLine.errors) {
        std::cerr << error << "\n";
        return 64;
    }
    std::string error;
    const auto options = Game::Level::OnlineRunner::ParseArguments(commandLine.rest, error);
    if (!options) {
        std::cerr << (error.empty() ? "online_client needs --server HOST:PORT" : error) << "\n";
        return 64;
    }
    Engine::Application::Init(commandLine.options);
    const int code = Game::Level::OnlineRunner::Run(*options, std::cout, std::cerr);
    // The scene's objects quit while the room client they talk through still exists, and the room
    // service's frame system unhooks itself from the engine before static destruction.
    Engine::Application::Shutdown();
    Game::Manager::RoomService::Shutdown();
    return code;
}
