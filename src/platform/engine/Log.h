// Console log with levels. Lines go to standard error unless a capture hook takes them (tests).
// Thread-safe. Never pass hardware ids or secrets here in the clear.
#pragma once

#include <functional>
#include <string>

namespace Brenso::Engine {

class Log {
public:
    enum class Level { Info, Warning, Error };
    using Capture = std::function<void(Level, const std::string&)>;

    static void Info(const std::string& message) { Write(Level::Info, message); }
    static void Warning(const std::string& message) { Write(Level::Warning, message); }
    static void Error(const std::string& message) { Write(Level::Error, message); }
    static void Write(Level level, const std::string& message);

    // Replaces console output while set; pass an empty function to restore it.
    static void SetCapture(Capture capture);
    // Keeps console output off (headless runs and benchmarks may want silence).
    static void SetQuiet(bool quiet);
};

} // namespace Brenso::Engine
