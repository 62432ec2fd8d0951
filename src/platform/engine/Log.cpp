// One mutex guards output and the hook, so lines from worker threads never interleave.
#include "platform/engine/Log.h"

#include <cstdio>
#include <mutex>

namespace Brenso::Engine {

namespace {
// Never destroyed: background workers may still write lines while the process's statics are
// destroyed at exit.
std::mutex& Mutex()
{
    static auto* mutex = new std::mutex;
    return *mutex;
}
Log::Capture& Hook()
{
    static auto* hook = new Log::Capture;
    return *hook;
}
bool& Quiet()
{
    static bool quiet = false;
    return quiet;
}
const char* Prefix(Log::Level level)
{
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
    if (Hook()) {
        Hook()(level, message);
        return;
    }
    if (!Quiet())
        std::fprintf(stderr, "%s%s\n", Prefix(level), message.c_str());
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
