// One lockstep event payload, decoded as each of the five events: never a read out of bounds,
// and an input that decodes encodes to bytes that decode to the same input.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/lockstep/LockstepMessages.h"

using namespace Brenso::Lockstep;

// With BRENSO_FUZZ_SEEDS set, writes payloads of every event as the core sends them there.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    const char* folder = std::getenv("BRENSO_FUZZ_SEEDS");
    if (!folder)
        return 0;
    InputFrame keys;
    keys.Set(1, true);
    keys.Set(3, true);
    const Payload samples[] = {
        LockstepMessages::EncodeActionCode({140, 2}),
        LockstepMessages::EncodeStart(uint16_t{180}),
        LockstepMessages::EncodeSimulationControl(3),
        LockstepMessages::EncodeChecksum({300, "00ff00ff00ff00ff"}),
        LockstepMessages::EncodeInput({12, keys}),
        LockstepMessages::EncodeInput({40, keys, {{38, keys}, {39, {}}}, {{40, 2}}, {{1, 37}}}),
    };
    int n = 0;
    for (const Payload& payload : samples)
        std::ofstream(std::filesystem::path(folder) / ("payload-" + std::to_string(n++)), std::ios::binary)
            .write(reinterpret_cast<const char*>(payload.data()), static_cast<std::streamsize>(payload.size()));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const PayloadView payload(data, size);
    (void)LockstepMessages::DecodeActionCode(payload);
    (void)LockstepMessages::DecodeStart(payload);
    (void)LockstepMessages::DecodeSimulationControl(payload);
    (void)LockstepMessages::DecodeChecksum(payload);
    if (auto input = LockstepMessages::DecodeInput(payload)) {
        // Keys may come in any order; what they mean must survive a round trip.
        const auto again = LockstepMessages::DecodeInput(LockstepMessages::EncodeInput(*input));
        if (!again || again->tick != input->tick || again->keys != input->keys || again->earlier != input->earlier ||
            again->acks != input->acks || again->actions.size() != input->actions.size())
            std::abort();
        for (std::size_t i = 0; i < input->actions.size(); ++i)
            if (again->actions[i].tick != input->actions[i].tick || again->actions[i].code != input->actions[i].code)
                std::abort();
    }
    return 0;
}
