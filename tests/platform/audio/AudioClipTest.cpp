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

const std::filesystem::path kSounds = std::filesystem::path(BRENSO_BINARY_DIR) / "generated-assets" / "Sound";

TEST(AudioClip, EveryGeneratedClipLoadsWithAPlausibleLength)
{
    struct Case {
        const char* name;
        double min;
        double max;
    };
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
    AudioFormat stereo44{44100, 0x8010, 2};
    for (const Case& c : cases) {
        std::string error;
        auto clip = AudioClip::LoadWav(kSounds / (std::string(c.name) + ".wav"), stereo44, &error);
        ASSERT_NE(clip, nullptr) << c.name << ": " << error;
        EXPECT_EQ(clip->Name(), c.name);
        EXPECT_GE(clip->Length(), c.min) << c.name;
        EXPECT_LE(clip->Length(), c.max) << c.name;
        EXPECT_EQ(clip->Pcm().size() % 4, 0u);
    }
}

TEST(AudioClip, MissingOrBrokenFilesAreRefused)
{
    std::string error;
    EXPECT_EQ(AudioClip::LoadWav("no/such/clip.wav", {}, &error), nullptr);
    EXPECT_FALSE(error.empty());
    auto broken = Brenso::Testing::ProcessTempPath("brenso-broken-clip.wav");
    std::ofstream(broken) << "RIFF not really";
    error.clear();
    EXPECT_EQ(AudioClip::LoadWav(broken, {}, &error), nullptr);
    EXPECT_FALSE(error.empty());
    std::filesystem::remove(broken);
}

TEST(AudioClip, OffsetsLandOnWholeFrames)
{
    auto clip = AudioClip::FromPcm("c", AudioFormat{100, 0x8010, 2}, std::vector<uint8_t>(401, 0));
    EXPECT_EQ(clip->FrameCount(), 100); // the partial frame is dropped
    EXPECT_DOUBLE_EQ(clip->Length(), 1.0);
    EXPECT_EQ(clip->ByteOffsetAt(0.5), 200u);
    EXPECT_EQ(clip->ByteOffsetAt(0.004), 0u);
    EXPECT_EQ(clip->ByteOffsetAt(0.006), 4u);
    EXPECT_EQ(clip->ByteOffsetAt(9.0), 400u);
    EXPECT_EQ(clip->ByteOffsetAt(-1.0), 0u);
}

TEST(MixerDevice, PlaysStopsAndReportsEndsOnTheDummyDriver)
{
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto player = SoundPlayer::Create(false);
    ASSERT_NE(player, nullptr);
    if (player->IsSilent())
        GTEST_SKIP() << "no audio driver could be opened";
    auto jump = player->LoadClip(kSounds / "jump.wav");
    ASSERT_NE(jump, nullptr);

    int stopped = 0;
    SoundChannel held = player->PlayLooping(jump);
    held.SetCompletion([&](SoundChannel) { ++stopped; });
    player->Update(0);
    EXPECT_FALSE(held.IsStopped());
    held.Stop();
    EXPECT_EQ(stopped, 1);

    bool ended = false;
    player->PlayFrom(jump, jump->Length() * 0.8).SetCompletion([&](SoundChannel) { ended = true; });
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
        auto player = SoundPlayer::CreateForApplication();
        EXPECT_TRUE(player->IsSilent());
        ClipPtr jump = player->Clip("Sound/jump");
        ASSERT_NE(jump, nullptr);
        EXPECT_EQ(player->Clip("Sound/jump"), jump); // loaded once
        EXPECT_EQ(player->Clip("Sound/none"), nullptr);
        bool ended = false;
        player->PlayOnce(jump).SetCompletion([&](SoundChannel) { ended = true; });
        Brenso::Engine::Application::RunFrames(int(jump->Length() * 60) + 2, 1.0f / 60);
        EXPECT_TRUE(ended);
    }
    Brenso::Engine::Application::Shutdown();
}

} // namespace
