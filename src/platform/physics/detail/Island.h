// Island: one connected group of awake bodies (through touching contacts and joints), solved
// together and put to sleep together.
#pragma once

#include <vector>

#include "platform/physics/StepProfile.h"
#include "platform/physics/WorldSettings.h"
#include "platform/physics/detail/ContactSolver.h"
#include "platform/physics/detail/SolverData.h"

namespace Brenso::Physics {

class Body;
class Joint;

class Island {
public:
    void Clear()
    {
        bodies.clear();
        contacts.clear();
        joints.clear();
    }
    // Adds its phases' times to `profile` in a profiling build.
    void Solve(FixedNumber dt, const WorldSettings& settings, int velocityIterations, int positionIterations,
               StepProfile& profile);

    std::vector<Body*> bodies;
    std::vector<Contact*> contacts;
    std::vector<Joint*> joints;

private:
    std::vector<SolverPosition> positions_;
    std::vector<SolverVelocity> velocities_;
    ContactSolver contactSolver_;
};

} // namespace Brenso::Physics
