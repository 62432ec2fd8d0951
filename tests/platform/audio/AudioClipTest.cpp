// Clips from files: the generated clips load with their lengths; broken input is refused. The
// SDL_mixer device is exercised on SDL's dummy driver.
#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundPlayer.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "tests/support/ProcessTempPath.h"

using namespace Brenso::Audio;

namespace {

// Checks clip loading at three levels: generated WAV files decoded in full, small WAV images built
// in memory by Riff and Fmt, and raw PCM passed straight to the clip. The full decode and the
// header-only reader are run on the same generated files, so their lengths can be held against
// each other. The later tests play a clip, first through a device on the dummy driver with the
// test calling Update, then inside a headless application whose frame loop drives the player. The
// SDL driver must be chosen before the player is created, and the application must be initialised
// before its player and shut down after it.
const std::filesystem::path kSounds = std::filesystem::path(BRENSO_BINARY_DIR) / "generated-assets" / "Sound";

TEST(AudioClip, EveryGeneratedClipLoadsWithAPlausibleLength)
{
    struct Case {
        const char* name;
        double min;
        double max;
    };
    // The bounds are in seconds and deliberately wide: they catch an empty, cut or wrongly
    // converted clip, not a small change in its sound.
    const Case cases[] = {{"musicMenu", 4, 20},
                          {"musicInGameDark", 4, 20},
                          {"musicInGameAdventure", 4, 20},
                          {"musicInGameAdventure2", 4, 20},
                          {"musicInGameAdventure3", 4, 20},
                          {"die", 0.2, 2},
                          {"die2", 0.2, 2},
                          {"jump", 0.05, 0.6},
                          {"jump2", 0.05, 0.6},
                          {"diamond", 0.1, 1},
                          {"finish1", 0.5, 3},
                          {"pusher", 0.05, 1},
                          {"lever", 0.05, 1},
                          {"lightPusher", 0.1, 1},
                          {"door", 0.5, 4},
                          {"platform", 0.3, 3},
                          {"gameOver", 0.5, 4},
                          {"wind", 0.5, 4},
                          {"switchPlayer", 0.05, 1}};
    // One frame of this format takes four bytes, two for each of the two channels, which is what
    // the remainder check on the PCM size below relies on.
    AudioFormat stereo44{44100, 0x8010, 2};
    for (const Case& c : cases) {
        std::string error;
        auto clip = AudioClip::LoadWav(kSounds / (std::string(c.name) + ".wav"), stereo44, &error);
        // An ASSERT is needed because the next lines dereference the clip. It also ends the whole
        // test, so clips after the first one that fails to load are not checked.
        ASSERT_NE(clip, nullptr) << c.name << ": " << error;
        EXPECT_EQ(clip->Name(), c.name);
        EXPECT_GE(clip->Length(), c.min) << c.name;
        EXPECT_LE(clip->Length(), c.max) << c.name;
        EXPECT_EQ(clip->Pcm().size() % 4, 0u);
        EXPECT_EQ(clip->Pcm().capacity(), clip->Pcm().size()) << c.name << ": no spare capacity";
        // The header alone gives the same length, within a frame of the converter's rounding.
        auto length = AudioClip::LoadWavLength(kSounds / (std::string(c.name) + ".wav"), stereo44, &error);
        ASSERT_NE(length, nullptr) << c.name << ": " << error;
        EXPECT_EQ(length->Name(), c.name);
        // The header-only clip knows its frame count without holding samples, so the count cannot
        // be derived from the PCM size here.
        EXPECT_TRUE(length->Pcm().empty());
        EXPECT_NEAR(double(length->FrameCount()), double(clip->FrameCount()), 2.0) << c.name;
    }
}

// A WAV file from its parts: the RIFF header, then the given chunks.
std::string Riff(const std::vector<std::pair<std::string, std::string>>& chunks)
{
    // Writes the low byte first, as RIFF requires: 44100 is 0xAC44 and becomes 44 AC 00 00. The
    // braces build a string of exactly four characters, zeros included.
    auto u32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    std::string body = "WAVE";
    // An odd chunk gets a padding byte that its own size field leaves out but the RIFF size
    // counts. "abc" is stored with size 3 and takes 4 + 4 + 3 + 1 = 12 bytes.
    for (const auto& [id, data] : chunks)
        body += id + u32(uint32_t(data.size())) + data + (data.size() % 2 ? std::string(1, '\0') : "");
    // The RIFF size covers everything from "WAVE" on, not the eight bytes of the tag and the size
    // field itself.
    return "RIFF" + u32(uint32_t(body.size())) + body;
}

// Format chunk: tag, channels, frequency, block align, bits per sample.
std::string Fmt(uint16_t tag, uint16_t channels, uint32_t frequency, uint16_t blockAlign, uint16_t bits)
{
    auto u16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    auto u32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    // The fourth field is the byte rate, derived here as frequency times block align: 22050 * 2 =
    // 44100 for 16-bit mono. The fields add up to a 16-byte chunk body.
    return u16(tag) + u16(channels) + u32(frequency) + u32(frequency * blockAlign) + u16(blockAlign) + u16(bits);
}

TEST(AudioClip, TheHeaderAloneGivesTheLengthOrARefusal)
{
    struct Case {
        const char* name;
        std::string bytes;
        int64_t frames; // at 44100 Hz; -1: refused
    };
    // Two bytes a frame at half the device rate, so each source frame counts as two frames in the
    // expected results.
    const std::string mono16 = Fmt(1, 1, 22050, 2, 16);
    // The expected counts follow from the bytes: 4410 bytes of 16-bit mono are 2205 frames,
    // doubled to 4410; 800 bytes of stereo float at 8 bytes a frame are 100. The cut file keeps
    // its 44 header bytes and 100 of the 200 declared data bytes, so 50 source frames give 100. In
    // the compressed case the fact chunk says 16 samples, which become 32; without it the length
    // cannot be told from the data size. The odd list chunk makes the reader step over a padding
    // byte to find the format.
    const Case cases[] = {
        {"mono 16-bit, a list chunk first",
         Riff({{"LIST", "abc"}, {"fmt ", mono16}, {"data", std::string(2 * 2205, '\0')}}), 4410},
        {"stereo float at the device rate", Riff({{"fmt ", Fmt(3, 2, 44100, 8, 32)}, {"data", std::string(800, '\0')}}),
         100},
        {"a data chunk cut short by the end of the file",
         Riff({{"fmt ", mono16}, {"data", std::string(200, '\0')}}).substr(0, 44 + 100), 100},
        {"compressed with a sample count",
         Riff({{"fmt ", Fmt(2, 1, 22050, 512, 4)},
               {"fact", std::string("\x10\0\0\0", 4)},
               {"data", std::string(512, '\0')}}),
         32},
        {"compressed without a sample count",
         Riff({{"fmt ", Fmt(2, 1, 22050, 512, 4)}, {"data", std::string(512, '\0')}}), -1},
        {"no data chunk", Riff({{"fmt ", mono16}}), -1},
        {"no format chunk", Riff({{"data", std::string(8, '\0')}}), -1},
        {"no channels", Riff({{"fmt ", Fmt(1, 0, 22050, 2, 16)}, {"data", std::string(8, '\0')}}), -1},
        {"not RIFF", "RIFF not really", -1},
    };
    const auto file = Brenso::Testing::ProcessTempPath("brenso-header-clip.wav");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The temporary stream is destroyed at the end of this statement, so the bytes are flushed
        // and the file closed before the loader opens it. Opening also truncates what the previous
        // case wrote.
        std::ofstream(file, std::ios::binary) << c.bytes;
        std::string error;
        auto clip = AudioClip::LoadWavLength(file, AudioFormat{44100, 0x8010, 2}, &error);
        if (c.frames < 0) {
            EXPECT_EQ(clip, nullptr);
            EXPECT_FALSE(error.empty());
        } else {
            ASSERT_NE(clip, nullptr) << error;
            EXPECT_EQ(clip->FrameCount(), c.frames);
        }
    }
    std::filesystem::remove(file);
}

TEST(AudioClip, MissingOrBrokenFilesAreRefused)
{
    std::string error;
    EXPECT_EQ(AudioClip::LoadWav("no/such/clip.wav", {}, &error), nullptr);
    EXPECT_FALSE(error.empty());
    auto broken = Brenso::Testing::ProcessTempPath("brenso-broken-clip.wav");
    std::ofstream(broken) << "RIFF not really";
    // Without clearing, the message left by the missing file would satisfy the check for the
    // broken one.
    error.clear();
    EXPECT_EQ(AudioClip::LoadWav(broken, {}, &error), nullptr);
    EXPECT_FALSE(error.empty());
    std::filesystem::remove(broken);
}

TEST(AudioClip, OffsetsLandOnWholeFrames)
{
    // At four bytes a frame, 401 bytes hold 100 whole frames and one stray byte; at 100 frames a
    // second that is one second.
    auto clip = AudioClip::FromPcm("c", AudioFormat{100, 0x8010, 2}, std::vector<uint8_t>(401, 0));
    EXPECT_EQ(clip->FrameCount(), 100); // the partial frame is dropped
    EXPECT_DOUBLE_EQ(clip->Length(), 1.0);
    EXPECT_EQ(clip->ByteOffsetAt(0.5), 200u);
    // Offsets go to the nearest frame: 0.004 s is 0.4 frames and gives frame 0, while 0.006 s is
    // 0.6 frames and gives frame 1, at byte 4. The result never splits a frame.
    EXPECT_EQ(clip->ByteOffsetAt(0.004), 0u);
    EXPECT_EQ(clip->ByteOffsetAt(0.006), 4u);
    // Past the end the offset stops at byte 400, the end of the last whole frame; a negative time
    // gives the start.
    EXPECT_EQ(clip->ByteOffsetAt(9.0), 400u);
    EXPECT_EQ(clip->ByteOffsetAt(-1.0), 0u);
}

TEST(MixerDevice, PlaysStopsAndReportsEndsOnTheDummyDriver)
{
    // This has to come before Create, since SDL looks at the variable when audio is initialised.
    // The last argument replaces a value already set in the environment.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto player = SoundPlayer::Create(false);
    ASSERT_NE(player, nullptr);
    // Create can return a silent player even when a real device was asked for; the rest would then
    // not exercise the mixer.
    if (player->IsSilent())
        GTEST_SKIP() << "no audio driver could be opened";
    auto jump = player->LoadClip(kSounds / "jump.wav");
    ASSERT_NE(jump, nullptr);

    int stopped = 0;
    SoundChannel held = player->PlayLooping(jump);
    held.SetCompletion([&](SoundChannel) { ++stopped; });
    player->Update(0);
    EXPECT_FALSE(held.IsStopped());
    // The completion runs inside Stop, so the count is checked with no Update in between.
    held.Stop();
    EXPECT_EQ(stopped, 1);

    bool ended = false;
    // Starting at 80 percent leaves a fifth of the clip to wait for. The returned channel is
    // dropped at once, yet the completion must still run.
    player->PlayFrom(jump, jump->Length() * 0.8).SetCompletion([&](SoundChannel) { ended = true; });
    // The mixer plays in real time, so the test sleeps and polls rather than advancing a clock of
    // its own; the deadline keeps a lost end from hanging it.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (!ended && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        player->Update(0.005);
    }
    EXPECT_TRUE(ended);
    EXPECT_EQ(stopped, 1);
}

} // namespace

#include "platform/engine/Application.h"

namespace {

TEST(SoundPlayerInApplication, ClipsByResourcePathAndCompletionsFromTheFrameLoop)
{
    Brenso::Engine::ApplicationOptions options;
    options.headless = true;
    options.assetRoots = {std::filesystem::path(BRENSO_BINARY_DIR) / "generated-assets"};
    Brenso::Engine::Application::Init(options);
    {
        // The inner block destroys the clip and the player before Shutdown runs.
        auto player = SoundPlayer::CreateForApplication();
        EXPECT_TRUE(player->IsSilent());
        ClipPtr jump = player->Clip("Sound/jump");
        ASSERT_NE(jump, nullptr);
        EXPECT_TRUE(jump->Pcm().empty()) << "a silent player decodes no samples";
        EXPECT_GT(jump->Length(), 0.05);
        EXPECT_EQ(player->Clip("Sound/jump"), jump); // loaded once
        EXPECT_EQ(player->Clip("Sound/none"), nullptr);
        bool ended = false;
        player->PlayOnce(jump).SetCompletion([&](SoundChannel) { ended = true; });
        // Nothing here calls Update; the application's frames have to move the player on. The cast
        // drops a part frame and the two extra frames make up for it: a clip of 0.31 s gives 18 +
        // 2 = 20 frames, or about 0.33 s.
        Brenso::Engine::Application::RunFrames(int(jump->Length() * 60) + 2, 1.0f / 60);
        EXPECT_TRUE(ended);
    }
    Brenso::Engine::Application::Shutdown();
}

} // namespace
