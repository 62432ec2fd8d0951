// Developer log file and the game-wide trace hook. A scene that carries a Dbg opens
// <data folder>/android-<LogFile> while it lives; Trace does nothing (the level runtime calls it
// with diagnostics that are too frequent for any log).
#pragma once

#include <fstream>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/FieldSet.h"

namespace Brenso::Game::Manager {

class Dbg : public Engine::Component {
public:
    std::string LogFile = "log.txt";
    bool EchoToConsole = true;
    bool AddTimeStamp = true;
    bool AppendFile = false;

    static void Describe(Engine::FieldSet<Dbg>& f);

    // The live instance or null.
    static Dbg* Instance() { return Singleton; }
    static void Trace(const std::string& message) { (void)message; }

    // Writes one line (time-stamped when AddTimeStamp) to the file and flushes it; echoes it to
    // the console when EchoToConsole. Without an open file only the echo happens.
    void Write(const std::string& message);
    bool HasOpenFile() const { return OutputStream.is_open(); }
    // "[H:mm:ss.fff] message" for the given local time parts.
    static std::string StampLine(int hour, int minute, int second, int millisecond, const std::string& message);

    void Awake() override;
    void OnDestroy() override;

private:
    std::ofstream OutputStream;
    static inline Dbg* Singleton = nullptr;
};

} // namespace Brenso::Game::Manager
