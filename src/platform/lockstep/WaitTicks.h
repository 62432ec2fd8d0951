// A lockstep routine that waits a number of ticks and then runs an action: its first step yields
// numberTicks x tickLength simulated seconds, its second runs the action (when one is set) and ends.
#pragma once

#include <functional>

#include "platform/fixed/FixedNumber.h"
#include "platform/lockstep/LockstepRoutine.h"

namespace Brenso::Lockstep {

LockstepRoutine WaitTicks(FixedNumber tickLength, int numberTicks, std::function<void()> action);

} // namespace Brenso::Lockstep
