// The frames a driver runs the application with: headless one tick's length a frame, as fast as it
// goes; in a window real time, about 60 frames a second.
#pragma once

#include <chrono>

namespace Brenso::Game::Runner {

class FrameClock {
public:
    explicit FrameClock(bool headless);
    // Runs one frame of the application.
    void Frame();
    // The frame time fed so far: the game seconds the run has lasted.
    double Seconds() const { return seconds_; }

private:
    bool headless_;
    std::chrono::steady_clock::time_point last_;
    double seconds_ = 0.0;
};

} // namespace Brenso::Game::Runner
