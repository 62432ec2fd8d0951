// Turns frame time into core steps: a step whenever the accumulated time reaches the tick length
// less 0.001 s. Frame time only decides when ticks run, never what they compute.
#pragma once

#include "platform/fixed/FixedNumber.h"

namespace Brenso::Lockstep {

class TickClock {
public:
    explicit TickClock(FixedNumber tickLength) : tick_(tickLength.ToDouble()) {}

    // Calls step() while time is due and step() succeeds; gives the number of ticks run.
    template <class StepFn> int Advance(double frameSeconds, StepFn&& step)
    {
        accumulated_ += frameSeconds;
        int ran = 0;
        while (accumulated_ >= tick_ - 0.001 && ran < MaxStepsPerFrame) {
            if (!step())
                break;
            accumulated_ -= tick_;
            ++ran;
        }
        // While waiting for the other device, do not bank time to burst through later.
        if (accumulated_ > tick_ * MaxStepsPerFrame)
            accumulated_ = tick_ * MaxStepsPerFrame;
        if (accumulated_ < 0.0)
            accumulated_ = 0.0;
        return ran;
    }

private:
    static constexpr int MaxStepsPerFrame = 4;
    double tick_;
    double accumulated_ = 0.0;
};

} // namespace Brenso::Lockstep
