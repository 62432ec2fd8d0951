// One mutex guards output and the hook, so lines from worker threads never interleave.
#include "platform/engine/Log.h"

#include <cstdio>
#include <mutex>

namespace Brenso::Engine {

namespace {
std::mutex& Mutex()
{
    static std::mutex mutex;
    return mutex;
}
Log::Capture& Hook()
{
    static Log::Capture hook;
    return hook;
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
