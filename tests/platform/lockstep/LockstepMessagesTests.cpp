// Byte layouts of the lockstep events and the refusal of malformed payloads.
#include <gtest/gtest.h>

#include "platform/lockstep/LockstepMessages.h"

using namespace Brenso::Lockstep;
namespace M = Brenso::Lockstep::LockstepMessages;

TEST(LockstepMessages, ActionCodeIsTickLittleEndianThenCode)
{
    EXPECT_EQ(M::EncodeActionCode({0x01020304, 2}), (Payload{0x04, 0x03, 0x02, 0x01, 0x02}));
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

    for (uint8_t control : {0, 1, 3})
        EXPECT_EQ(M::DecodeSimulationControl(M::EncodeSimulationControl(control)), control);
    EXPECT_TRUE(M::DecodeStart(M::EncodeStart()));
}

TEST(LockstepMessages, MalformedPayloadsAreRefused)
{
    struct Case {
        const char* what;
        bool (*decodes)(const Payload&);
        Payload payload;
    };
    auto action = [](const Payload& p) { return M::DecodeActionCode(p).has_value(); };
    auto control = [](const Payload& p) { return M::DecodeSimulationControl(p).has_value(); };
    auto checksum = [](const Payload& p) { return M::DecodeChecksum(p).has_value(); };
    auto input = [](const Payload& p) { return M::DecodeInput(p).has_value(); };
    auto start = [](const Payload& p) { return M::DecodeStart(p); };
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
             Payload p{100, 0, 0, 0, 65};
             p.resize(5 + 65, 'a');
             return p;
         }()},
        {"input count past the end", input, {10, 0, 0, 0, 2, 1}},
        {"input with a key twice", input, {10, 0, 0, 0, 2, 1, 1}},
        {"start with a payload", start, {1}},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(c.decodes(c.payload)) << c.what;
}
