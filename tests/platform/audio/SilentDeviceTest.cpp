// The silent device skips frames in which no voice counts down to an end; whatever the voices
// went through before, a one-shot must still end on time.
#include "platform/audio/SilentDevice.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace Brenso::Audio;

namespace {

// Drives the silent device by hand: Start and Halt change its voices, Advance moves time on, and
// TakeFinished tells which voices ended. The first test puts voices 0 and 1 through a history,
// then checks that a one-shot on the untouched voice 2 ends in the right step. The second checks
// that neither a loop nor a device with nothing playing reports an end. Clips hold zero bytes, and
// just their length matters.
const AudioFormat kFormat{1000, 0x8010, 1};

ClipPtr ClipOfSeconds(double seconds)
{
    // Two bytes a frame at 1000 frames a second: 0.1 s gives 100 frames, so 200 bytes.
    return AudioClip::FromPcm("clip", kFormat, std::vector<uint8_t>(size_t(seconds * 1000) * 2, 0));
}

TEST(SilentDevice, AOneShotEndsOnTimeAfterAnyHistoryOfItsVoices)
{
    struct Case {
        const char* history;
        std::function<void(SilentDevice&)> before;
    };
    const Case cases[] = {
        {"nothing", [](SilentDevice&) {}},
        {"a one-shot halted",
         [](SilentDevice& d) {
             d.Start(0, ClipOfSeconds(0.5), 0, false, 1);
             d.Halt(0);
         }},
        {"a voice halted twice",
         [](SilentDevice& d) {
             d.Start(0, ClipOfSeconds(0.5), 0, false, 1);
             d.Halt(0);
             d.Halt(0);
         }},
        {"an idle voice halted", [](SilentDevice& d) { d.Halt(1); }},
        {"a loop replaced by a one-shot on its voice",
         [](SilentDevice& d) {
             d.Start(1, ClipOfSeconds(0.05), 0, true, 1);
             d.Start(1, ClipOfSeconds(0.5), 0, false, 1);
         }},
        {"a one-shot restarted, then halted",
         [](SilentDevice& d) {
             d.Start(1, ClipOfSeconds(0.5), 0, false, 1);
             d.Start(1, ClipOfSeconds(0.5), 0, false, 1);
             d.Halt(1);
         }},
        {"a one-shot that ended",
         [](SilentDevice& d) {
             d.Start(1, ClipOfSeconds(0.02), 0, false, 1);
             d.Advance(0.05);
             // Takes voice 1's own end out of the list, or the check for an empty list below would
             // find it.
             d.TakeFinished();
         }},
        {"a one-shot turned into a loop",
         [](SilentDevice& d) {
             d.Start(1, ClipOfSeconds(0.05), 0, false, 1);
             // A countdown left over from the first start would run out at 0.05 s and be reported
             // after the first step of 0.06 s.
             d.Start(1, ClipOfSeconds(0.05), 0, true, 1);
         }},
    };
    for (const Case& c : cases) {
        SilentDevice device(3, kFormat);
        c.before(device);
        device.Start(2, ClipOfSeconds(0.1), 0, false, 1);
        // The 0.1 s clip still has 0.04 s to go after this step; the second step takes the total
        // to 0.12 s, past its end.
        device.Advance(0.06);
        EXPECT_TRUE(device.TakeFinished().empty()) << c.history;
        device.Advance(0.06);
        EXPECT_EQ(device.TakeFinished(), std::vector<int>{2}) << c.history;
        EXPECT_FALSE(device.VoiceBusy(2)) << c.history;
    }
}

TEST(SilentDevice, LoopsNeverEndAndNothingEndsWithoutAVoicePlaying)
{
    SilentDevice device(2, kFormat);
    device.Advance(1.0);
    EXPECT_TRUE(device.TakeFinished().empty());
    device.Start(0, ClipOfSeconds(0.05), 0, true, 1);
    device.Advance(1.0);
    EXPECT_TRUE(device.TakeFinished().empty());
    EXPECT_TRUE(device.VoiceBusy(0));
}

} // namespace
