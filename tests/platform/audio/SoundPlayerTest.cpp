// The pooled sound player on the silent device: completion order, channel handles that outlive
// their play, voice stealing, offsets and volumes.
#include "platform/audio/SilentDevice.h"
#include "platform/audio/SoundPlayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Brenso::Audio;

namespace {

// 1000 frames a second, mono: a clip of n frames lasts n milliseconds.
const AudioFormat kFormat{1000, 0x8010, 1};

// Makes silence of a known length, two bytes a frame: 0.2 s becomes 200 frames and 400 zero bytes.
// The cast drops any part of a frame.
ClipPtr ClipOfSeconds(const std::string& name, double seconds)
{
    return AudioClip::FromPcm(name, kFormat, std::vector<uint8_t>(size_t(seconds * 1000) * 2, 0));
}

// Runs the player on a silent device, where time moves only by the steps passed to Update, so ends
// can be predicted without waiting.
struct PlayerFixture : ::testing::Test {
    explicit PlayerFixture(int effectVoices = 4)
    {
        // One voice more than the effects need: the last voice carries the music, as the volume
        // test below checks.
        auto device = std::make_unique<SilentDevice>(effectVoices + 1, kFormat);
        // The pointer is taken before the device is moved into the player. It does not own the
        // device and is valid only while the player lives.
        silent = device.get();
        player = std::make_unique<SoundPlayer>(std::move(device));
    }
    void Advance(double seconds, double step = 0.01)
    {
        // The small slack absorbs rounding in the sum. Ten additions of 0.01 come out just under
        // 0.1, which would otherwise run an eleventh step.
        for (double t = 0; t < seconds - 1e-9; t += step)
            player->Update(step);
    }
    SilentDevice* silent = nullptr;
    std::unique_ptr<SoundPlayer> player;
    std::vector<std::string> ended;
};

TEST_F(PlayerFixture, CompletionsRunInTheOrderPlaysEnd)
{
    struct Case {
        const char* name;
        double length;
        double offset;
    };
    // The ends fall at 0.5, 0.1, 0.6 - 0.4 = 0.2 and 0.3 s. The first advance to 0.25 s passes two
    // of them, the second to 0.55 s the other two.
    const Case cases[] = {{"long", 0.5, 0.0}, {"short", 0.1, 0.0}, {"offset", 0.6, 0.4}, {"middle", 0.3, 0.0}};
    for (const Case& c : cases) {
        SoundChannel ch = player->PlayFrom(ClipOfSeconds(c.name, c.length), c.offset);
        ch.SetCompletion([this, name = std::string(c.name)](SoundChannel) { ended.push_back(name); });
    }
    Advance(0.25);
    EXPECT_EQ(ended, (std::vector<std::string>{"short", "offset"}));
    Advance(0.3);
    EXPECT_EQ(ended, (std::vector<std::string>{"short", "offset", "middle", "long"}));
    EXPECT_EQ(player->PlayingCount(), 0);
}

TEST_F(PlayerFixture, EndsWithinOneUpdateAreOrderedByEndTime)
{
    for (auto [name, length] : {std::pair{"b", 0.09}, {"a", 0.05}, {"c", 0.095}}) {
        player->PlayOnce(ClipOfSeconds(name, length)).SetCompletion([this, n = std::string(name)](SoundChannel) {
            ended.push_back(n);
        });
    }
    // A single step passes all three ends. They were started as b, a, c, so neither start order
    // nor voice order would give the expected result.
    player->Update(0.1);
    EXPECT_EQ(ended, (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(PlayerFixture, StopRunsTheCompletionOnceAndAtOnce)
{
    int runs = 0;
    SoundChannel ch = player->PlayLooping(ClipOfSeconds("loop", 0.1));
    ch.SetCompletion([&](SoundChannel finished) {
        ++runs;
        // By the time the completion runs, the channel it receives already counts as stopped and
        // still compares equal to the handle the caller kept.
        EXPECT_EQ(finished, ch);
        EXPECT_TRUE(finished.IsStopped());
    });
    Advance(1.0); // a loop never ends by itself
    EXPECT_EQ(runs, 0);
    EXPECT_FALSE(ch.IsStopped());
    ch.Stop();
    EXPECT_EQ(runs, 1);
    // A second Stop on a finished play must not run the completion again.
    ch.Stop();
    Advance(0.5);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(ch.IsStopped());
    EXPECT_EQ(ch.Volume(), 0.0f);
}

// The held-sound pattern of platforms and fans: stop the held channel with an action that forgets it, then
// hold a new one. A late end of the old play must neither clear nor stop the new channel, even when
// the new play reuses the same voice.
TEST_F(PlayerFixture, AnOldChannelNeverForgetsOrStopsANewerOne)
{
    SoundChannel held;
    auto forget = [&](SoundChannel finished) {
        if (held == finished)
            held = {};
    };
    ClipPtr clip = ClipOfSeconds("platform", 0.2);

    held = player->PlayOnce(clip);
    SoundChannel first = held;
    held.SetCompletion(forget);
    // The completion runs within this call and empties held while held.Stop() is still under way,
    // so the handle is already empty on the next line.
    held.Stop();
    EXPECT_FALSE(held);
    held = player->PlayOnce(clip);
    held.SetCompletion(forget);
    SoundChannel second = held;
    // Channels compare by play, not by voice; otherwise a reused voice would make the old handle
    // equal the new one, and forget would clear the wrong play.
    ASSERT_NE(first, second);

    first.Stop(); // a stale handle
    first.SetVolume(0.5f);
    // A completion set through a stale handle must neither run at once nor attach to the play now
    // on the voice; either would empty held too early.
    first.SetCompletion([&](SoundChannel) { held = {}; });
    EXPECT_FALSE(second.IsStopped());
    EXPECT_EQ(second.Volume(), 1.0f);
    Advance(0.1);
    EXPECT_EQ(held, second);
    // Brings the second play to 0.25 s, past its 0.2 s length.
    Advance(0.15);
    EXPECT_FALSE(held); // the second play ended by itself and forgot itself
}

TEST_F(PlayerFixture, ChannelStateThroughAPlay)
{
    SoundChannel none;
    EXPECT_FALSE(none);
    EXPECT_TRUE(none.IsStopped());
    none.Stop(); // harmless

    SoundChannel ch = player->PlayOnce(ClipOfSeconds("jump", 0.1), 0.8f);
    EXPECT_TRUE(ch);
    EXPECT_FALSE(ch.IsStopped());
    EXPECT_FLOAT_EQ(ch.Volume(), 0.8f);
    EXPECT_EQ(ch.Clip()->Name(), "jump");
    Advance(0.12);
    // A channel converts to true once it has been given a play and stays so after the end;
    // IsStopped tells whether it still sounds. The clip, by contrast, is no longer reachable.
    EXPECT_TRUE(ch);
    EXPECT_TRUE(ch.IsStopped());
    EXPECT_EQ(ch.Clip(), nullptr);
    // Playing a null clip gives the empty channel, so a clip that failed to load needs no check
    // before it is played.
    EXPECT_EQ(player->PlayOnce(nullptr), SoundChannel{});
}

// Two effect voices, so the third effect has to take one that is in use.
struct SmallPool : PlayerFixture {
    SmallPool() : PlayerFixture(2) {}
};

TEST_F(SmallPool, AFullPoolGivesTheOldestOneShotsVoiceAway)
{
    SoundChannel loop = player->PlayLooping(ClipOfSeconds("wind", 0.3));
    SoundChannel once = player->PlayOnce(ClipOfSeconds("die", 1.0));
    once.SetCompletion([&](SoundChannel) { ended.push_back("die"); });
    // Both voices are busy. The loop is older, but a one-shot goes first, so "die" is cut off and
    // its completion runs before PlayOnce returns.
    SoundChannel newest = player->PlayOnce(ClipOfSeconds("jump", 1.0));
    EXPECT_EQ(ended, std::vector<std::string>{"die"});
    EXPECT_TRUE(once.IsStopped());
    EXPECT_FALSE(loop.IsStopped());
    EXPECT_FALSE(newest.IsStopped());
    EXPECT_EQ(player->PlayingCount(), 2);

    // With only loops left, the oldest loop goes.
    newest.Stop();
    // Takes the voice just freed, leaving two loops and no one-shot for the next play to displace.
    SoundChannel loop2 = player->PlayLooping(ClipOfSeconds("platform", 0.3));
    SoundChannel third = player->PlayOnce(ClipOfSeconds("diamond", 0.3));
    EXPECT_TRUE(loop.IsStopped());
    EXPECT_FALSE(loop2.IsStopped());
    EXPECT_FALSE(third.IsStopped());
}

TEST_F(PlayerFixture, EffectVolumeScalesEffectsButNotMusic)
{
    struct Case {
        float effect;
        float play;
        float expected;
    };
    const Case cases[] = {{1.0f, 1.0f, 1.0f}, {0.0f, 1.0f, 0.0f}, {0.5f, 0.5f, 0.25f}, {1.0f, 0.3f, 0.3f}};
    for (const Case& c : cases) {
        player->SetEffectVolume(c.effect);
        SoundChannel ch = player->PlayLooping(ClipOfSeconds("fx", 1.0), c.play);
        int voice = -1;
        // A channel does not tell its voice, so the test looks for the busy one, leaving out the
        // last voice because it belongs to music. This works only while a single effect plays,
        // hence the Stop at the end of each case.
        for (int v = 0; v < silent->VoiceCount() - 1; ++v)
            if (silent->VoiceBusy(v))
                voice = v;
        ASSERT_GE(voice, 0);
        EXPECT_FLOAT_EQ(silent->VoiceVolume(voice), c.expected) << c.effect << " x " << c.play;
        ch.Stop();
    }
    // Changing the effect volume reaches a playing effect at once; music keeps its own volume.
    player->SetEffectVolume(1.0f);
    SoundChannel ch = player->PlayLooping(ClipOfSeconds("fx", 1.0), 0.5f);
    player->PlayMusic(ClipOfSeconds("music", 2.0), 0.7f);
    player->SetEffectVolume(0.0f);
    EXPECT_FLOAT_EQ(silent->VoiceVolume(silent->VoiceCount() - 1), 0.7f);
    // The channel reports the volume its play was given, not the product with the effect volume
    // that reaches the device.
    EXPECT_FLOAT_EQ(ch.Volume(), 0.5f);
    bool silenced = false;
    for (int v = 0; v < silent->VoiceCount() - 1; ++v)
        if (silent->VoiceBusy(v))
            silenced = silent->VoiceVolume(v) == 0.0f;
    EXPECT_TRUE(silenced);
}

TEST_F(PlayerFixture, MusicLoopsReplacesAndKeepsItsVolume)
{
    ClipPtr menu = ClipOfSeconds("musicMenu", 0.2);
    ClipPtr level = ClipOfSeconds("musicInGameAdventure", 0.2);
    EXPECT_FALSE(player->HasMusic());
    player->PlayMusic(menu, 0.0f);
    // One second is five rounds of the 0.2 s clip, so the music must have looped.
    Advance(1.0);
    EXPECT_EQ(player->Music(), menu); // a silent music keeps playing
    player->SetMusicVolume(0.7f);
    EXPECT_FLOAT_EQ(player->MusicVolume(), 0.7f);
    player->PlayMusic(level, 0.7f);
    EXPECT_EQ(player->Music(), level);
    // The last argument turns looping off, so this music is over after 0.2 s.
    player->PlayMusic(menu, 1.0f, false);
    Advance(0.3);
    EXPECT_FALSE(player->HasMusic());
    EXPECT_EQ(player->PlayingCount(), 0); // music is not an effect
}

TEST_F(PlayerFixture, OffsetsAreClampedToTheClip)
{
    struct Case {
        double offset;
        double endsAfter;
    };
    // A negative offset plays from the start and takes the full second; one past the end leaves
    // nothing to play and ends on the following updates.
    const Case cases[] = {{0.0, 1.0}, {0.6, 0.4}, {-2.0, 1.0}, {5.0, 0.0}};
    for (const Case& c : cases) {
        bool done = false;
        player->PlayFrom(ClipOfSeconds("door", 1.0), c.offset).SetCompletion([&](SoundChannel) { done = true; });
        if (c.endsAfter > 0) {
            // Checks from both sides: still playing 0.02 s before the expected end, done 0.02 s
            // after it. For offset 0.6 that means 0.38 s and 0.42 s.
            Advance(c.endsAfter - 0.02);
            EXPECT_FALSE(done) << c.offset;
        }
        Advance(0.04);
        EXPECT_TRUE(done) << c.offset;
    }
}

TEST_F(PlayerFixture, ACompletionMayStartTheNextSound)
{
    ClipPtr wind = ClipOfSeconds("wind", 0.1);
    SoundChannel held;
    int starts = 0;
    // The lambda reaches itself through this variable, so it needs a named std::function. Each
    // restart happens inside the player's Update, which must cope with a new play while it is
    // reporting an end.
    std::function<void()> play = [&] {
        ++starts;
        held = player->PlayOnce(wind);
        held.SetCompletion([&](SoundChannel finished) {
            if (held == finished)
                held = {};
            if (starts < 3)
                play();
        });
    };
    play();
    // Three plays of 0.1 s end at about 0.3 s. The third completion starts nothing, so held stays
    // empty.
    Advance(0.35);
    EXPECT_EQ(starts, 3);
    EXPECT_FALSE(held);
}

TEST(SoundPlayerInstance, TheFirstPlayerStaysTheInstance)
{
    // Holds only if no earlier player in the process is still alive; the fixture destroys its
    // player after each test.
    EXPECT_EQ(SoundPlayer::Instance(), nullptr);
    auto first = SoundPlayer::Create(true);
    auto second = SoundPlayer::Create(true);
    EXPECT_EQ(SoundPlayer::Instance(), first.get());
    EXPECT_TRUE(first->IsSilent());
    SoundChannel ch = first->PlayLooping(ClipOfSeconds("x", 1.0));
    first.reset();
    // The second player is still alive but does not take over when the first goes.
    EXPECT_EQ(SoundPlayer::Instance(), nullptr);
    EXPECT_TRUE(ch.IsStopped()); // handles outlive their player safely
    ch.Stop();
}

} // namespace
