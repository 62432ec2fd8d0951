// A simulation that records what the core asks of it; its "world" is a running hash of the inputs,
// so two devices agree exactly when they simulated the same inputs in the same ticks.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/lockstep/LockstepCore.h"

namespace LockstepTest {

using namespace Brenso::Lockstep;

struct FakeSimulation : LockstepSimulation {
    LockstepCore* core = nullptr;
    std::vector<std::string> events;
    std::vector<int> ticksSeenInside;
    std::function<void(InputFrame&)> gather;
    std::function<void()> onTick;
    uint64_t world = 1469598103934665603ull;
    std::string checksumOverride;
    std::vector<int> checksumTicks; // the tick being simulated when a checksum was taken
    int started = 0, paused = 0, unpaused = 0, ended = 0;

    void OnSimulationStarted() override
    {
        ++started;
        events.push_back("start");
    }
    void OnSimulationPaused() override
    {
        ++paused;
        events.push_back("pause");
    }
    void OnSimulationUnpaused() override
    {
        ++unpaused;
        events.push_back("unpause");
    }
    void OnSimulationEnded() override
    {
        ++ended;
        events.push_back("end");
    }
    void GatherLocalInput(InputFrame& frame) override
    {
        if (gather)
            gather(frame);
    }
    std::string WorldChecksum() override
    {
        checksumTicks.push_back(core->Ticks() + 1);
        return checksumOverride.empty() ? std::to_string(world) : checksumOverride;
    }
    void OnPlayerLeft(int playerId) override
    {
        events.push_back("left " + std::to_string(playerId) + " in " + std::to_string(core->Ticks() + 1));
    }
    void SimulateTick(const TickInputs& inputs) override
    {
        ticksSeenInside.push_back(core->Ticks());
        for (const auto& [player, frame] : inputs.All())
            for (uint8_t key : frame.Keys())
                world = (world ^ (uint64_t(player) << 16 ^ key ^ uint64_t(core->Ticks()) << 24)) * 1099511628211ull;
        if (onTick)
            onTick();
    }
};

} // namespace LockstepTest
