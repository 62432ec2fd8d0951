// Byte layouts of the lockstep events.
#include "platform/lockstep/LockstepMessages.h"

#include <algorithm>

#include "platform/lockstep/LockstepEventCodes.h"

namespace Brenso::Lockstep::LockstepMessages {

namespace {
// Turns lockstep messages into bytes and back, with an encoder and a decoder for each event.
// Encoders build a fresh payload and cut lists and texts to their limits, so that a count fits its
// single byte. Decoders give nullopt unless size and values are acceptable down to the last byte.
// The simpler messages are read at known offsets after a size check; input messages, whose parts
// vary in length, go through Reader, which checks before it moves on. No state is kept between
// calls.
void PutInt32(Payload& out, int32_t value)
{
    // Low byte first, whatever the machine's own order: 300 is 0x12C and goes out as 2C 01 00 00,
    // and -1 as four FF bytes.
    const auto bits = static_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<uint8_t>(bits >> shift));
}

// Does not check the size: the caller must have made sure that four bytes exist from `at` on.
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
    // The exact size covers both reads below: the tick in bytes 0 to 3 and the code in byte 4.
    if (payload.size() != 5)
        return std::nullopt;
    return ActionCodeMessage{GetInt32(payload, 0), payload[4]};
}

// A known round trip of 0 still takes two bytes, but decodes to the same value as the empty form.
Payload EncodeStart(std::optional<uint16_t> roundTripMs)
{
    if (!roundTripMs)
        return {};
    return {static_cast<uint8_t>(*roundTripMs), static_cast<uint8_t>(*roundTripMs >> 8)};
}

std::optional<StartMessage> DecodeStart(PayloadView payload)
{
    if (payload.empty())
        return StartMessage{};
    if (payload.size() != 2)
        return std::nullopt;
    // The bytes are promoted to int before the shift, so the high one is not lost: 2C 01 gives 44
    // + 256 = 300.
    return StartMessage{static_cast<uint16_t>(payload[0] | (payload[1] << 8))};
}

// The value is not checked here; the decoder gives nothing for a value such as 2.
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
    // The size must match the declared length exactly: a text of 10 characters needs 15 bytes, no
    // fewer and no more.
    if (length > ChecksumMessage::MaxTextLength || payload.size() != 5 + length)
        return std::nullopt;
    ChecksumMessage message{GetInt32(payload, 0), {}};
    for (size_t i = 0; i < length; ++i) {
        // Only printable ASCII passes, from space to tilde.
        const uint8_t c = payload[5 + i];
        if (c < 0x20 || c > 0x7e)
            return std::nullopt;
        message.checksum.push_back(static_cast<char>(c));
    }
    return message;
}

namespace {
void PutKeys(Payload& out, const InputFrame& keys)
{
    const std::vector<uint8_t> list = keys.Keys();
    // Without the cap, 256 keys would be written as count 0 with 256 bytes behind it, which a
    // reader would take for the next part.
    const size_t count = std::min<size_t>(list.size(), 255);
    out.push_back(static_cast<uint8_t>(count));
    out.insert(out.end(), list.begin(), list.begin() + static_cast<std::ptrdiff_t>(count));
}

// Reads from `at` on; nothing when the payload ends early or a key is listed twice (which our
// encoder never writes).
class Reader {
public:
    explicit Reader(PayloadView payload) : payload_(payload) {}
    bool AtEnd() const { return at_ == payload_.size(); }
    std::optional<uint8_t> Byte()
    {
        if (at_ >= payload_.size())
            return std::nullopt;
        return payload_[at_++];
    }
    std::optional<int32_t> Int32()
    {
        if (payload_.size() - at_ < 4)
            return std::nullopt;
        const int32_t value = GetInt32(payload_, at_);
        at_ += 4;
        return value;
    }
    // A refusal can leave the position inside the list, so the caller has to give up the whole
    // payload, as DecodeInput does.
    std::optional<InputFrame> Keys()
    {
        const auto count = Byte();
        if (!count || payload_.size() - at_ < *count)
            return std::nullopt;
        InputFrame keys;
        for (size_t i = 0; i < *count; ++i) {
            const uint8_t key = payload_[at_++];
            if (keys.Get(key))
                return std::nullopt;
            keys.Set(key, true);
        }
        return keys;
    }

private:
    PayloadView payload_;
    // Never passes the payload's size, so `size() - at_` in the checks cannot wrap.
    size_t at_ = 0;
};

// The optional parts travel together: if one has entries, EncodeInput writes all three counts,
// zeros included, because a part is found only by reading past the one before it.
bool HasExtension(const InputMessage& message)
{
    return !message.earlier.empty() || !message.actions.empty() || !message.acks.empty();
}
} // namespace

Payload EncodeInput(const InputMessage& message)
{
    Payload out;
    PutInt32(out, message.tick);
    PutKeys(out, message.keys);
    if (!HasExtension(message))
        return out;
    // Only the first MaxEarlier entries go out. Their ticks are not checked here, but DecodeInput
    // refuses the whole message if one is repeated or out of reach.
    const size_t earlier = std::min(message.earlier.size(), InputMessage::MaxEarlier);
    out.push_back(static_cast<uint8_t>(earlier));
    for (size_t i = 0; i < earlier; ++i) {
        PutInt32(out, message.earlier[i].tick);
        PutKeys(out, message.earlier[i].keys);
    }
    const size_t actions = std::min(message.actions.size(), InputMessage::MaxActions);
    out.push_back(static_cast<uint8_t>(actions));
    for (size_t i = 0; i < actions; ++i) {
        PutInt32(out, message.actions[i].tick);
        out.push_back(message.actions[i].code);
    }
    const size_t acks = std::min(message.acks.size(), InputMessage::MaxAcks);
    out.push_back(static_cast<uint8_t>(acks));
    for (size_t i = 0; i < acks; ++i) {
        PutInt32(out, message.acks[i].playerId);
        PutInt32(out, message.acks[i].throughTick);
    }
    return out;
}

std::optional<InputMessage> DecodeInput(PayloadView payload)
{
    Reader in(payload);
    InputMessage message;
    const auto tick = in.Int32();
    auto keys = in.Keys();
    if (!tick || !keys)
        return std::nullopt;
    message.tick = *tick;
    message.keys = std::move(*keys);
    // Ending right here is the plain form, and the lists stay empty. One more byte commits the
    // payload to all three parts.
    if (in.AtEnd())
        return message;

    const auto earlier = in.Byte();
    if (!earlier || *earlier > InputMessage::MaxEarlier)
        return std::nullopt;
    // With tick 100, entries for 37 to 99 pass, while 36 and 100 do not. The lower bound is
    // computed in 64 bits because the subtraction could overflow near the int32 minimum.
    for (size_t i = 0; i < *earlier; ++i) {
        const auto at = in.Int32();
        auto frame = in.Keys();
        // Earlier means earlier, within reach of the newest, each tick once.
        if (!at || !frame || *at >= message.tick ||
            static_cast<int64_t>(*at) <=
                static_cast<int64_t>(message.tick) - static_cast<int64_t>(InputMessage::MaxEarlier))
            return std::nullopt;
        // A linear search is enough: the window holds at most 63 distinct ticks.
        for (const TickInput& seen : message.earlier)
            if (seen.tick == *at)
                return std::nullopt;
        message.earlier.push_back({*at, std::move(*frame)});
    }
    const auto actions = in.Byte();
    if (!actions || *actions > InputMessage::MaxActions)
        return std::nullopt;
    for (size_t i = 0; i < *actions; ++i) {
        const auto at = in.Int32();
        const auto code = in.Byte();
        if (!at || !code)
            return std::nullopt;
        message.actions.push_back({*at, *code});
    }
    const auto acks = in.Byte();
    if (!acks || *acks > InputMessage::MaxAcks)
        return std::nullopt;
    for (size_t i = 0; i < *acks; ++i) {
        const auto player = in.Int32();
        const auto through = in.Int32();
        if (!player || !through)
            return std::nullopt;
        message.acks.push_back({*player, *through});
    }
    if (!in.AtEnd())
        return std::nullopt;
    return message;
}

} // namespace Brenso::Lockstep::LockstepMessages
