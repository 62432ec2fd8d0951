// Test support: one device of a two-player match over an in-memory link, players 1 and 2.
#pragma once

#include <memory>

#include "FakeSimulation.h"
#include "platform/lockstep/InMemoryCommunicator.h"

namespace LockstepTest {

struct LinkedDevice {
    std::unique_ptr<InMemoryCommunicator> link;
    FakeSimulation simulation;
    std::unique_ptr<LockstepCore> core;

    void Make(const LockstepConfig& config)
    {
        core = std::make_unique<LockstepCore>(config, simulation, link.get());
        simulation.core = core.get();
        core->AddPlayer({1, "Master"}, link->LocalPlayerId() == 1);
        core->AddPlayer({2, "Guest"}, link->LocalPlayerId() == 2);
    }
};

} // namespace LockstepTest
