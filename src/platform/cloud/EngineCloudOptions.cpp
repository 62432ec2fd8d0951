// Binds the cloud client to the engine's data folder, main-thread dispatcher and console.
#include "platform/cloud/CloudApp.h"

#include "platform/engine/Application.h"
#include "platform/engine/Dispatcher.h"
#include "platform/engine/Log.h"

namespace Brenso::Cloud {

CloudOptions EngineCloudOptions()
{
    CloudOptions options;
    options.dataFolder = Engine::Application::PersistentDataPath();
    // Task sources built with these options receive this function as their way to the main thread.
    // The work is moved into the dispatcher's queue, not run in place.
    options.postToMain = [](std::function<void()> work) { Engine::Dispatcher::Post(std::move(work)); };
    options.log = [](LogLevel level, const std::string& line) {
        // A level without a case here writes nothing, so a new LogLevel needs its own branch.
        switch (level) {
        case LogLevel::Info:
            Engine::Log::Info(line);
            break;
        case LogLevel::Warning:
            Engine::Log::Warning(line);
            break;
        case LogLevel::Error:
            Engine::Log::Error(line);
            break;
        }
    };
    return options;
}

} // namespace Brenso::Cloud
