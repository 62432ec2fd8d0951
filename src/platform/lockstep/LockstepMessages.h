// Payloads of the lockstep events and their byte layouts (integers little-endian):
//   195 action code      int32 tick, uint8 code                          (exactly 5 bytes)
//   196 start            empty
//   197 simulation       uint8 control: 0 pause, 1 run, 3 end
//   198 checksum         int32 tick, uint8 length, that many ASCII bytes  (at most 64)
//   199 input            int32 tick, uint8 count, that many distinct key bytes
// Decoders check every length and value and give nothing for a malformed payload. No payload
// carries its sender: the communicator reports who sent it.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/lockstep/InputFrame.h"

namespace Brenso::Lockstep {

using Payload = std::vector<uint8_t>;
using PayloadView = std::span<const uint8_t>;

struct ActionCodeMessage {
    int32_t tick = 0;
    uint8_t code = 0;
};

struct ChecksumMessage {
    static constexpr size_t MaxTextLength = 64;
    int32_t tick = 0;
    std::string checksum;
};

struct InputMessage {
    int32_t tick = 0;
    InputFrame keys;
};

namespace LockstepMessages {

Payload EncodeActionCode(const ActionCodeMessage& message);
std::optional<ActionCodeMessage> DecodeActionCode(PayloadView payload);

Payload EncodeStart();
bool DecodeStart(PayloadView payload);

Payload EncodeSimulationControl(uint8_t control);
std::optional<uint8_t> DecodeSimulationControl(PayloadView payload);

// Texts longer than MaxTextLength are cut to it.
Payload EncodeChecksum(const ChecksumMessage& message);
std::optional<ChecksumMessage> DecodeChecksum(PayloadView payload);

Payload EncodeInput(const InputMessage& message);
std::optional<InputMessage> DecodeInput(PayloadView payload);

} // namespace LockstepMessages
} // namespace Brenso::Lockstep
