// Payloads of the lockstep events and their byte layouts (integers little-endian):
//   195 action code      int32 tick, uint8 code                          (exactly 5 bytes)
//   196 start            empty, or uint16 round trip in ms of the sender's link
//   197 simulation       uint8 control: 0 pause, 1 run, 3 end
//   198 checksum         int32 tick, uint8 length, that many ASCII bytes  (at most 64)
//   199 input            int32 tick, uint8 count, that many distinct key bytes, then optionally
//                        uint8 n, n x (int32 tick, uint8 count, keys)     earlier unacknowledged inputs
//                        uint8 n, n x (int32 tick, uint8 code)            the sender's action codes
//                        uint8 n, n x (int32 player, int32 tick)          inputs received, through tick
// The optional parts let a lost input datagram be made good by the next one without waiting for a
// resend; a payload that ends after the first keys is the plain form. Decoders check every length
// and value and give nothing for a malformed payload. No payload carries its sender: the
// communicator reports who sent it.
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

struct StartMessage {
    uint16_t roundTripMs = 0; // 0: not told
};

struct TickInput {
    int32_t tick = 0;
    InputFrame keys;
    friend bool operator==(const TickInput&, const TickInput&) = default;
};

struct InputAck {
    int32_t playerId = 0;
    int32_t throughTick = 0; // every input of that player up to this tick has arrived
    friend bool operator==(const InputAck&, const InputAck&) = default;
};

struct InputMessage {
    static constexpr size_t MaxEarlier = 64; // the core never holds inputs further ahead
    static constexpr size_t MaxActions = 64;
    static constexpr size_t MaxAcks = 16;

    int32_t tick = 0;
    InputFrame keys;
    std::vector<TickInput> earlier = {}; // each for a tick before `tick` and after tick - MaxEarlier, once
    std::vector<ActionCodeMessage> actions = {};
    std::vector<InputAck> acks = {};
};

namespace LockstepMessages {

Payload EncodeActionCode(const ActionCodeMessage& message);
std::optional<ActionCodeMessage> DecodeActionCode(PayloadView payload);

Payload EncodeStart(std::optional<uint16_t> roundTripMs = std::nullopt);
std::optional<StartMessage> DecodeStart(PayloadView payload);

Payload EncodeSimulationControl(uint8_t control);
std::optional<uint8_t> DecodeSimulationControl(PayloadView payload);

// Texts longer than MaxTextLength are cut to it.
Payload EncodeChecksum(const ChecksumMessage& message);
std::optional<ChecksumMessage> DecodeChecksum(PayloadView payload);

// The plain form when the message has no earlier inputs, actions or acks.
Payload EncodeInput(const InputMessage& message);
std::optional<InputMessage> DecodeInput(PayloadView payload);

} // namespace LockstepMessages
} // namespace Brenso::Lockstep
