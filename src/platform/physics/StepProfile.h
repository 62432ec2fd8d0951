// StepProfile: microseconds spent in each phase of the last World::Step. The clocks run only in a
// build with BRENSO_PHYSICS_PROFILE defined (the physics benchmark's own copy of the engine);
// everywhere else PhaseTimer is empty and the phases cost nothing extra.
#pragma once

#ifdef BRENSO_PHYSICS_PROFILE
#include <chrono>
#endif

namespace Brenso::Physics {

struct StepProfile {
    double Step = 0;
    double Collide = 0;            // narrow phase of every contact
    double Solve = 0;              // islands
    double SolveInit = 0;          // constraint set-up and warm start
    double SolveVelocity = 0;      // velocity iterations
    double SolvePosition = 0;      // position iterations
    double BroadPhase = 0;         // fixture refit and new pairs
    double Continuous = 0;         // continuous collision
    int IslandContacts = 0;        // touching contacts solved, over all islands
    int PositionIterations = 0;    // position iterations run, over all islands
    int PositionContactPasses = 0; // contacts times the position iterations run on them
};

inline constexpr bool PhysicsProfiling =
#ifdef BRENSO_PHYSICS_PROFILE
    true;
#else
    false;
#endif

// Adds the time from its construction to its destruction to a profile field.
class PhaseTimer {
public:
#ifdef BRENSO_PHYSICS_PROFILE
    explicit PhaseTimer(double& into) : into_(into), start_(std::chrono::steady_clock::now()) {}
    ~PhaseTimer()
    {
        into_ += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start_).count();
    }

private:
    double& into_;
    std::chrono::steady_clock::time_point start_;
#else
    explicit PhaseTimer(double&) {}
#endif
public:
    PhaseTimer(const PhaseTimer&) = delete;
    PhaseTimer& operator=(const PhaseTimer&) = delete;
};

} // namespace Brenso::Physics
