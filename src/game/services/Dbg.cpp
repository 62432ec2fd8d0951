// The first Dbg to wake owns the file; later ones only report themselves.
#include "game/services/Dbg.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <stdexcept>

#include "platform/engine/Application.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"

namespace Brenso::Game::Manager {

// Keeps a log file open for the life of one component: Awake claims the static slot and opens the
// file, Write stamps, appends and echoes lines, and OnDestroy closes the stream and frees the
// slot. A duplicate returns from Awake before opening anything, so its Write can only echo.
BRENSO_REGISTER_COMPONENT(Dbg)

void Dbg::Describe(Engine::FieldSet<Dbg>& f)
{
    f.Field("LogFile", &Dbg::LogFile)
        .Field("EchoToConsole", &Dbg::EchoToConsole)
        .Field("AddTimeStamp", &Dbg::AddTimeStamp)
        .Field("AppendFile", &Dbg::AppendFile);
}

std::string Dbg::StampLine(int hour, int minute, int second, int millisecond, const std::string& message)
{
    char stamp[32];
    // Hour 9, minute 5, second 7 and millisecond 42 give "[9:05:07.042] "; only the hour goes
    // unpadded.
    std::snprintf(stamp, sizeof stamp, "[%d:%02d:%02d.%03d] ", hour, minute, second, millisecond);
    return stamp + message;
}

void Dbg::Awake()
{
    if (Singleton && Singleton != this) {
        Engine::Log::Error("Multiple Dbg Singletons exist!");
        return;
    }
    Singleton = this;
    // The field itself is replaced by the full path: "log.txt" becomes android-log.txt inside the
    // data folder.
    LogFile = (Engine::Application::PersistentDataPath() / ("android-" + LogFile)).string();
    OutputStream.open(LogFile, AppendFile ? std::ios::app : std::ios::trunc);
    // Not caught here: the engine logs it, and the instance stays live without a file.
    if (!OutputStream.is_open())
        throw std::runtime_error("cannot open " + LogFile);
}

void Dbg::Write(const std::string& message)
{
    std::string line = message;
    if (AddTimeStamp) {
        const auto now = std::chrono::system_clock::now();
        const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
        std::tm local{};
        localtime_r(&seconds, &local);
        // std::tm holds nothing finer than a second, so the milliseconds are taken from the clock
        // value itself.
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
        line = StampLine(local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(ms), message);
    }
    if (OutputStream.is_open()) {
        OutputStream << line << '\n';
        OutputStream.flush();
    }
    if (EchoToConsole)
        Engine::Log::Info(line);
}

void Dbg::OnDestroy()
{
    Engine::Log::Info("Dbg -> OnDestroy()");
    if (OutputStream.is_open()) {
        OutputStream.close();
        Engine::Log::Info("OutputStream.Close()");
    }
    // A duplicate being destroyed must leave the owner's slot alone.
    if (Singleton == this)
        Singleton = nullptr;
}

} // namespace Brenso::Game::Manager
