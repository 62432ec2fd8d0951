// Lockstep console and trace hooks.
#include "platform/lockstep/LockstepLog.h"

#include <cstdio>

namespace Brenso::Lockstep {

namespace {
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
        std::fprintf(stderr, "[lockstep] %s\n", line.c_str());
}

void LockstepLog::Trace(const std::string& line)
{
    if (TraceSink())
        TraceSink()(line);
}

void LockstepLog::SetConsoleSink(Sink sink) { ConsoleSink() = std::move(sink); }
void LockstepLog::SetTraceSink(Sink sink) { TraceSink() = std::move(sink); }

} // namespace Brenso::Lockstep
