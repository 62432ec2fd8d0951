// Lockstep console and trace hooks.
#include "platform/lockstep/LockstepLog.h"

#include "platform/engine/Log.h"

namespace Brenso::Lockstep {

namespace {
// Lines go through two replaceable hooks, each held in a function-local static so that it exists
// on first use, even when a static initialiser elsewhere logs.
LockstepLog::Sink& ConsoleSink()
{
    static LockstepLog::Sink sink;
    return sink;
}
LockstepLog::Sink& TraceSink()
{
    static LockstepLog::Sink sink;
    return sink;
}
} // namespace

void LockstepLog::Console(const std::string& line)
{
    if (ConsoleSink())
        ConsoleSink()(line);
    else
        Engine::Log::Warning(line);
}

void LockstepLog::Trace(const std::string& line)
{
    // Calling an empty std::function would throw, hence the test.
    if (TraceSink())
        TraceSink()(line);
}

void LockstepLog::SetConsoleSink(Sink sink) { ConsoleSink() = std::move(sink); }
void LockstepLog::SetTraceSink(Sink sink) { TraceSink() = std::move(sink); }

} // namespace Brenso::Lockstep
