/*
 * Builds a coroutine whose single yield covers the whole wait: 3 ticks of 0.02 yield 0.06.
 */
#include "platform/lockstep/WaitTicks.h"

#include <cstdint>

namespace Brenso::Lockstep {

LockstepRoutine WaitTicks(FixedNumber tickLength, int numberTicks, std::function<void()> action)
{
    co_yield tickLength* static_cast<int64_t>(numberTicks);
    if (action)
        action();
}

} // namespace Brenso::Lockstep
