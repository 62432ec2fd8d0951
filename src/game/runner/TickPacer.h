// Feeds the level's tick clock one tick length only when it holds no due tick, so no frame runs
// more than one tick and the world of every tick can be read between frames; and no sooner than
// the tick rate allows. Which keys a tick gets never depends on this: the script is read by tick.
#pragma once

#include <chrono>

namespace Brenso::Game::Runner {

class TickPacer {
public:
    TickPacer(float tickSeconds, double ticksPerSecond);
    // The frame time to run the next frame with: a tick's length, or 0 while a tick is due.
    float NextFrameSeconds();
    // After the frame: whether the level has a tick clock and whether it ran a tick.
    void AfterFrame(bool clockExists, bool advanced);

private:
    using Clock = std::chrono::steady_clock;
    float tick_;
    Clock::duration period_;
    Clock::time_point nextAt_{};
    bool pending_ = false;
    bool fed_ = false;
};

} // namespace Brenso::Game::Runner
