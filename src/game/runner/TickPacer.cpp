#include "game/runner/TickPacer.h"

namespace Brenso::Game::Runner {

TickPacer::TickPacer(float tickSeconds, double ticksPerSecond)
    : tick_(tickSeconds),
      period_(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / ticksPerSecond)))
{}

float TickPacer::NextFrameSeconds()
{
    fed_ = !pending_ && Clock::now() >= nextAt_;
    return fed_ ? tick_ : 0.0f;
}

void TickPacer::AfterFrame(bool clockExists, bool advanced)
{
    if (!clockExists) {
        pending_ = false;
    } else if (advanced) {
        pending_ = false;
        nextAt_ = Clock::now() + period_;
    } else if (fed_) {
        pending_ = true; // the clock holds the tick it was given and runs it once it can
    }
}

} // namespace Brenso::Game::Runner
