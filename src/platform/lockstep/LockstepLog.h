// Where the framework's lines go: console lines (diagnostics) and trace lines (only while a core
// has its trace switch on). Both are hooks so the game can route them and tests can read them.
#pragma once

#include <functional>
#include <string>

namespace Brenso::Lockstep {

class LockstepLog {
public:
    using Sink = std::function<void(const std::string&)>;

    static void Console(const std::string& line);
    static void Trace(const std::string& line);

    // An empty sink restores the default: console lines to the engine console, trace lines nowhere.
    static void SetConsoleSink(Sink sink);
    static void SetTraceSink(Sink sink);
};

} // namespace Brenso::Lockstep
