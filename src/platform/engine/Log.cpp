// One mutex guards output and the hook, so lines from worker threads never interleave.
#include "platform/engine/Log.h"

#include <cstdio>
#include <fstream>
#include <mutex>

namespace Brenso::Engine {

namespace {
// Never destroyed: background workers may still write lines while the process's statics are
// destroyed at exit.
std::mutex& Mutex()
{
    // Allocated with new and left alive on purpose: a static object would be destroyed at exit,
    // while a late worker could still lock it.
    static auto* mutex = new std::mutex;
    return *mutex;
}
Log::Capture& Hook()
{
    static auto* hook = new Log::Capture;
    return *hook;
}
Log::Level& TerminalLevel()
{
    static Log::Level least = Log::Level::Info;
    return least;
}
std::ofstream& File()
{
    static std::ofstream file;
    return file;
}
bool& Quiet()
{
    static bool quiet = false;
    return quiet;
}
const char* Prefix(Log::Level level)
{
    // Every enum value has a case; the return after the switch serves only a value cast from
    // outside the enum.
    switch (level) {
    case Log::Level::Info:
        return "";
    case Log::Level::Warning:
        return "warning: ";
    case Log::Level::Error:
        return "error: ";
    }
    return "";
}
} // namespace

void Log::Write(Level level, const std::string& message)
{
    std::lock_guard lock(Mutex());
    // The hook runs with the mutex held, so a capture must not log or call a setter of this class:
    // std::mutex is not recursive.
    if (Hook()) {
        Hook()(level, message);
        return;
    }
    if (File().is_open()) {
        File() << Prefix(level) << message << '\n';
        // Flushed line by line, so what was logged last is in the file even if the process ends
        // abruptly.
        File().flush();
    }
    // Quiet and the level limit the terminal only; the file above has already taken the line.
    // Levels compare in declaration order: with Warning as the least, Info is dropped while
    // Warning and Error are shown.
    if (!Quiet() && level >= TerminalLevel())
        std::fprintf(stderr, "%s%s\n", Prefix(level), message.c_str());
}

void Log::SetTerminalLevel(Level least)
{
    std::lock_guard lock(Mutex());
    TerminalLevel() = least;
}

bool Log::SetFile(const std::filesystem::path& path)
{
    std::lock_guard lock(Mutex());
    // Closing when no file is open only sets the stream's fail bit, which a successful open clears
    // again.
    File().close();
    if (path.empty())
        return true;
    File().open(path, std::ios::trunc);
    return File().is_open();
}

void Log::SetCapture(Capture capture)
{
    std::lock_guard lock(Mutex());
    Hook() = std::move(capture);
}

void Log::SetQuiet(bool quiet)
{
    std::lock_guard lock(Mutex());
    Quiet() = quiet;
}

} // namespace Brenso::Engine
