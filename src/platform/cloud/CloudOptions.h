// What every cloud service is given by its host: where its files live, how to hand work to the
// main thread and where console lines go. Injected so the services run (and are tested) without
// the engine; the default client wires them to the engine.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace Brenso::Cloud {

// Runs `work` later on the main thread (the engine's dispatcher in the game).
using MainThreadPost = std::function<void(std::function<void()>)>;

enum class LogLevel { Info, Warning, Error };
using LogSink = std::function<void(LogLevel, const std::string&)>;

struct CloudOptions {
    std::filesystem::path dataFolder;
    MainThreadPost postToMain;
    LogSink log;

    void Log(LogLevel level, const std::string& line) const
    {
        if (log)
            log(level, line);
    }
};

} // namespace Brenso::Cloud
