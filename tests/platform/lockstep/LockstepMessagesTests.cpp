// Byte layouts of the lockstep events and the refusal of malformed payloads.
#include <gtest/gtest.h>

#include "platform/lockstep/LockstepMessages.h"

using namespace Brenso::Lockstep;
namespace M = Brenso::Lockstep::LockstepMessages;

// Fixes the wire format of the lockstep messages from both sides: known values are encoded and
// compared with literal bytes, and payloads are decoded and compared with the values that went in.
// Later tests build on the plain forms by adding the optional parts, which must leave the plain
// bytes in front unchanged. The last test feeds damaged payloads to the decoders, which must
// answer with an empty result instead of a partly filled message. The tests share no state and can
// run in any order.
TEST(LockstepMessages, ActionCodeIsTickLittleEndianThenCode)
{
    EXPECT_EQ(M::EncodeActionCode({0x01020304, 2}), (Payload{0x04, 0x03, 0x02, 0x01, 0x02}));
    // Four 0xff bytes read as -1, so the tick is a signed 32-bit value and the decoder lets a
    // negative one through.
    auto decoded = M::DecodeActionCode(Payload{0xff, 0xff, 0xff, 0xff, 7});
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->tick, -1);
    EXPECT_EQ(decoded->code, 7);
}

TEST(LockstepMessages, RoundTrips)
{
    InputFrame keys;
    keys.Set(2, true);
    keys.Set(0, true);
    auto input = M::DecodeInput(M::EncodeInput({1234, keys}));
    ASSERT_TRUE(input);
    EXPECT_EQ(input->tick, 1234);
    EXPECT_EQ(input->keys, keys);

    auto checksum = M::DecodeChecksum(M::EncodeChecksum({300, "00ff00ff00ff00ff"}));
    ASSERT_TRUE(checksum);
    EXPECT_EQ(checksum->tick, 300);
    EXPECT_EQ(checksum->checksum, "00ff00ff00ff00ff");

    // Value 2 is left out on purpose: the malformed table below expects it to be refused.
    for (uint8_t control : {0, 1, 3})
        EXPECT_EQ(M::DecodeSimulationControl(M::EncodeSimulationControl(control)), control);
    EXPECT_TRUE(M::DecodeStart(M::EncodeStart()));
}

TEST(LockstepMessages, KeysAtEveryEndOfTheByteRangeTravelInIncreasingOrder)
{
    InputFrame keys;
    // The keys sit at both ends of the range and on either side of 64, 128 and 192. They are set
    // out of order, so the sorted result below cannot come from the order of the calls.
    for (uint8_t key : {255, 64, 0, 127, 63, 128, 191, 192})
        keys.Set(key, true);
    // Key 128 was set and must vanish; key 5 was never set, and clearing it must change nothing.
    // Eight keys set less one gives the count byte 7 expected in the encoding.
    keys.Set(128, false);
    keys.Set(5, false);
    EXPECT_EQ(keys.Keys(), (std::vector<uint8_t>{0, 63, 64, 127, 191, 192, 255}));
    EXPECT_TRUE(keys.Get(63) && keys.Get(64) && !keys.Get(62) && !keys.Get(65) && !keys.Get(128));
    EXPECT_EQ(M::EncodeInput({1, keys}), (Payload{1, 0, 0, 0, 7, 0, 63, 64, 127, 191, 192, 255}));
    EXPECT_EQ(M::DecodeInput(M::EncodeInput({1, keys}))->keys, keys);
    keys.Clear();
    EXPECT_TRUE(keys.Empty());
    EXPECT_EQ(keys, InputFrame{});
}

TEST(LockstepMessages, StartAndInputKeepTheirPlainFormsAndCarryTheirExtensions)
{
    EXPECT_EQ(M::EncodeStart(), Payload{});
    EXPECT_EQ(M::DecodeStart(Payload{})->roundTripMs, 0);
    EXPECT_EQ(M::EncodeStart(uint16_t{0x1234}), (Payload{0x34, 0x12}));
    EXPECT_EQ(M::DecodeStart(M::EncodeStart(uint16_t{250}))->roundTripMs, 250);

    InputFrame jump, run;
    jump.Set(3, true);
    run.Set(1, true);
    run.Set(2, true);
    EXPECT_EQ(M::EncodeInput({7, jump}), (Payload{7, 0, 0, 0, 1, 3})) << "no extension: the plain bytes";
    // Each optional list is filled. Tick 39 has no keys held, yet its entry must survive the trip,
    // since an empty frame is still an input for that tick; the -5 checks that a negative number
    // in an ack comes back intact.
    InputMessage message{40, jump, {{38, run}, {39, {}}}, {{40, 2}}, {{1, 37}, {-5, 2}}};
    const Payload bytes = M::EncodeInput(message);
    EXPECT_EQ(Payload(bytes.begin(), bytes.begin() + 6), (Payload{40, 0, 0, 0, 1, 3})) << "the plain bytes come first";
    auto decoded = M::DecodeInput(bytes);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->tick, 40);
    EXPECT_EQ(decoded->keys, jump);
    EXPECT_EQ(decoded->earlier, message.earlier);
    ASSERT_EQ(decoded->actions.size(), 1u);
    EXPECT_EQ(decoded->actions[0].tick, 40);
    EXPECT_EQ(decoded->actions[0].code, 2);
    EXPECT_EQ(decoded->acks, message.acks);
}

TEST(LockstepMessages, MalformedPayloadsAreRefused)
{
    struct Case {
        const char* what;
        // A plain function pointer lets one table hold decoders with different result types; the
        // lambdas below capture nothing, so they convert to it.
        bool (*decodes)(const Payload&);
        Payload payload;
    };
    auto action = [](const Payload& p) { return M::DecodeActionCode(p).has_value(); };
    auto control = [](const Payload& p) { return M::DecodeSimulationControl(p).has_value(); };
    auto checksum = [](const Payload& p) { return M::DecodeChecksum(p).has_value(); };
    auto input = [](const Payload& p) { return M::DecodeInput(p).has_value(); };
    auto start = [](const Payload& p) { return M::DecodeStart(p).has_value(); };
    // After the tick, key count and keys, an input's extension holds three counted lists: earlier
    // inputs (tick, key count, keys), actions (tick, code) and acks. So in {10, 0, 0, 0, 0, 0, 0,
    // 0, 7} the last three zeros are empty lists and the 7 is left over. In the out of reach row,
    // 100 - 36 puts the earlier input 64 ticks back, which is already too far.
    const Case cases[] = {
        {"action code of 4 bytes", action, {1, 0, 0, 0}},
        {"action code of 6 bytes", action, {1, 0, 0, 0, 2, 9}},
        {"empty control", control, {}},
        {"control byte 2", control, {2}},
        {"control of two bytes", control, {0, 0}},
        {"checksum without length", checksum, {100, 0, 0, 0}},
        {"checksum length past the end", checksum, {100, 0, 0, 0, 3, 'a', 'b'}},
        {"checksum with trailing bytes", checksum, {100, 0, 0, 0, 1, 'a', 'b'}},
        {"checksum with a control character", checksum, {100, 0, 0, 0, 1, '\n'}},
        {"checksum text too long", checksum,
         [] {
             // The length byte matches the 65 characters that follow, so only the limit on the
             // text's length can refuse this payload.
             Payload p{100, 0, 0, 0, 65};
             p.resize(5 + 65, 'a');
             return p;
         }()},
        {"input count past the end", input, {10, 0, 0, 0, 2, 1}},
        {"input with a key twice", input, {10, 0, 0, 0, 2, 1, 1}},
        {"start with a payload", start, {1}},
        {"start with three bytes", start, {1, 0, 0}},
        {"input with trailing bytes after the extension", input, {10, 0, 0, 0, 0, 0, 0, 0, 7}},
        {"input extension cut short", input, {10, 0, 0, 0, 0, 1, 9, 0}},
        {"earlier input for the same tick", input, {10, 0, 0, 0, 0, 1, 10, 0, 0, 0, 0, 0, 0}},
        {"earlier input for a later tick", input, {10, 0, 0, 0, 0, 1, 11, 0, 0, 0, 0, 0, 0}},
        {"earlier input out of reach", input, {100, 0, 0, 0, 0, 1, 36, 0, 0, 0, 0, 0, 0}},
        {"earlier input listed twice", input, {10, 0, 0, 0, 0, 2, 9, 0, 0, 0, 0, 9, 0, 0, 0, 0, 0, 0}},
        {"earlier input with a key twice", input, {10, 0, 0, 0, 0, 1, 9, 0, 0, 0, 2, 4, 4, 0, 0}},
        {"action without its code", input, {10, 0, 0, 0, 0, 0, 1, 9, 0, 0, 0}},
        {"too many acks", input, {10, 0, 0, 0, 0, 0, 0, 17}},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(c.decodes(c.payload)) << c.what;
}
