// Byte layouts of the lockstep events.
#include "platform/lockstep/LockstepMessages.h"

#include <algorithm>

#include "platform/lockstep/LockstepEventCodes.h"

namespace Brenso::Lockstep::LockstepMessages {

namespace {
void PutInt32(Payload& out, int32_t value)
{
    const auto bits = static_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<uint8_t>(bits >> shift));
}

int32_t GetInt32(PayloadView in, size_t at)
{
    uint32_t bits = 0;
    for (int i = 0; i < 4; ++i)
        bits |= static_cast<uint32_t>(in[at + i]) << (8 * i);
    return static_cast<int32_t>(bits);
}
} // namespace

Payload EncodeActionCode(const ActionCodeMessage& message)
{
    Payload out;
    PutInt32(out, message.tick);
    out.push_back(message.code);
    return out;
}

std::optional<ActionCodeMessage> DecodeActionCode(PayloadView payload)
{
    if (payload.size() != 5)
        return std::nullopt;
    return ActionCodeMessage{GetInt32(payload, 0), payload[4]};
}

Payload EncodeStart() { return {}; }

bool DecodeStart(PayloadView payload) { return payload.empty(); }

Payload EncodeSimulationControl(uint8_t control) { return {control}; }

std::optional<uint8_t> DecodeSimulationControl(PayloadView payload)
{
    if (payload.size() != 1)
        return std::nullopt;
    const uint8_t control = payload[0];
    if (control != SIMULATION_EVENT_PAUSE && control != SIMULATION_EVENT_RUN && control != SIMULATION_EVENT_END)
        return std::nullopt;
    return control;
}

Payload EncodeChecksum(const ChecksumMessage& message)
{
    const size_t length = std::min(message.checksum.size(), ChecksumMessage::MaxTextLength);
    Payload out;
    PutInt32(out, message.tick);
    out.push_back(static_cast<uint8_t>(length));
    out.insert(out.end(), message.checksum.begin(), message.checksum.begin() + static_cast<std::ptrdiff_t>(length));
    return out;
}

std::optional<ChecksumMessage> DecodeChecksum(PayloadView payload)
{
    if (payload.size() < 5)
        return std::nullopt;
    const size_t length = payload[4];
    if (length > ChecksumMessage::MaxTextLength || payload.size() != 5 + length)
        return std::nullopt;
    ChecksumMessage message{GetInt32(payload, 0), {}};
    for (size_t i = 0; i < length; ++i) {
        const uint8_t c = payload[5 + i];
        if (c < 0x20 || c > 0x7e)
            return std::nullopt;
        message.checksum.push_back(static_cast<char>(c));
    }
    return message;
}

Payload EncodeInput(const InputMessage& message)
{
    Payload out;
    PutInt32(out, message.tick);
    const auto& keys = message.keys.Keys();
    const size_t count = std::min<size_t>(keys.size(), 255);
    out.push_back(static_cast<uint8_t>(count));
    out.insert(out.end(), keys.begin(), keys.begin() + static_cast<std::ptrdiff_t>(count));
    return out;
}

std::optional<InputMessage> DecodeInput(PayloadView payload)
{
    if (payload.size() < 5)
        return std::nullopt;
    const size_t count = payload[4];
    if (payload.size() != 5 + count)
        return std::nullopt;
    InputMessage message{GetInt32(payload, 0), {}};
    for (size_t i = 0; i < count; ++i) {
        if (message.keys.Get(payload[5 + i]))
            return std::nullopt; // a key listed twice is not something our encoder writes
        message.keys.Set(payload[5 + i], true);
    }
    return message;
}

} // namespace Brenso::Lockstep::LockstepMessages
