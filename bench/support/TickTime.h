// Ticks of a level and the wall time they took, with the part of it spent in the physics steps;
// the game benchmarks take the fastest of several runs and add the levels up.
#pragma once

#include <functional>

namespace Brenso::Bench {

struct TickTime {
    int ticks = 0;
    double seconds = 0;
    double physicsSeconds = 0;

    TickTime& operator+=(const TickTime& other)
    {
        ticks += other.ticks;
        seconds += other.seconds;
        physicsSeconds += other.physicsSeconds;
        return *this;
    }
    double MicrosecondsATick() const { return 1e6 * seconds / ticks; }
    double PhysicsMicrosecondsATick() const { return 1e6 * physicsSeconds / ticks; }
    double ShareOutsidePhysics() const { return 1.0 - physicsSeconds / seconds; }

    // The fastest of `runs` runs of `run`.
    static TickTime FastestOf(int runs, const std::function<TickTime()>& run)
    {
        TickTime best = run();
        for (int r = 1; r < runs; ++r) {
            const TickTime next = run();
            if (next.seconds < best.seconds)
                best = next;
        }
        return best;
    }
};

} // namespace Brenso::Bench
