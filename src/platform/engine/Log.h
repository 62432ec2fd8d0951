// Console log with levels. Lines at or above the terminal level go to standard error, every line
// goes to the log file when one is open; a capture hook takes them all instead (tests).
// Thread-safe. Never pass hardware ids or secrets here in the clear.
#pragma once

#include <filesystem>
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
    // The least level the terminal shows (Info, the default, shows every line).
    static void SetTerminalLevel(Level least);
    // Opens (truncating) the file every line is also written to; an empty path closes it.
    // False when the file cannot be opened: the lines then reach the terminal only.
    static bool SetFile(const std::filesystem::path& path);
};

} // namespace Brenso::Engine
