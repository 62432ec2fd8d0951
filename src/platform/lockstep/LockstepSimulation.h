// What a core drives: the simulated side of a match (behaviours, routines, physics). The core
// owns the protocol and the tick order; the simulation does the work of each step.
#pragma once

#include <string>

#include "platform/lockstep/InputFrame.h"

namespace Brenso::Lockstep {

class TickInputs;

class LockstepSimulation {
public:
    virtual ~LockstepSimulation() = default;

    // Every player is present: the start callbacks.
    virtual void OnSimulationStarted() = 0;
    virtual void OnSimulationPaused() = 0;
    virtual void OnSimulationUnpaused() = 0;
    virtual void OnSimulationEnded() = 0;

    // The local player's input for a coming tick: its behaviours' input callbacks fill frame.
    virtual void GatherLocalInput(InputFrame& frame) = 0;
    // Checksum text of the simulated world as it stands between ticks.
    virtual std::string WorldChecksum() = 0;
    // Inside a tick, before the updates: a player who left is removed and told to everyone.
    virtual void OnPlayerLeft(int playerId) = 0;
    // The rest of a tick: time, pre-updates, updates, joining objects, the physics step.
    virtual void SimulateTick(const TickInputs& inputs) = 0;
};

} // namespace Brenso::Lockstep
