// SoundPlayer: the pooled sound player. One background music and a pool of effect voices on a
// device; effects play once, loop or start from an offset and hand back a SoundChannel. Ends of
// plays are delivered on the main thread from Update, which the frame loop calls once a frame
// (a player made while the application runs joins its frame loop by itself).
#pragma once

#include "platform/audio/AudioDevice.h"
#include "platform/audio/SoundChannel.h"
#include "platform/engine/FrameSystem.h"

#include <filesystem>
#include <map>
#include <memory>

namespace Brenso::Audio {

class SoundPlayer : public Engine::FrameSystem {
public:
    static constexpr int DefaultEffectVoices = 16;

    // The live player or null. The first player made becomes it until it is destroyed.
    static SoundPlayer* Instance();

    // Plays through SDL_mixer, or silently when `silent` is set or no output device opens.
    static std::unique_ptr<SoundPlayer> Create(bool silent, int effectVoices = DefaultEffectVoices);
    // Silent in headless runs.
    static std::unique_ptr<SoundPlayer> CreateForApplication();
    // `device` needs at least two voices: the last one carries the music.
    explicit SoundPlayer(std::unique_ptr<AudioDevice> device);
    ~SoundPlayer() override;
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    bool IsSilent() const { return device_->IsSilent(); }
    AudioDevice& Device() { return *device_; }

    // Loads a WAV clip in this player's device format; null (and a reason) when it cannot be read.
    // A silent player reads the clip's length alone.
    ClipPtr LoadClip(const std::filesystem::path& file, std::string* error = nullptr) const;
    // A clip by resource path ("Sound/jump" finds Sound/jump.wav in the resource roots), loaded
    // once and kept; null, with a console line, when there is none.
    ClipPtr Clip(const std::string& resourcePath);

    // Background music: one at a time; a new one replaces the old.
    void PlayMusic(ClipPtr clip, float volume, bool loop = true);
    void StopMusic();
    bool HasMusic() const { return music_ != nullptr; }
    ClipPtr Music() const { return music_; }
    float MusicVolume() const { return musicVolume_; }
    void SetMusicVolume(float volume);

    // Scales every effect, playing or to come (the music is not an effect).
    float EffectVolume() const { return effectVolume_; }
    void SetEffectVolume(float volume);

    SoundChannel PlayOnce(ClipPtr clip, float volume = 1.0f);
    SoundChannel PlayLooping(ClipPtr clip, float volume = 1.0f);
    // Starts `clip` `offsetSeconds` into it (clamped to the clip). A looping play starts at the
    // beginning and loops the whole clip.
    SoundChannel PlayFrom(ClipPtr clip, double offsetSeconds, float volume = 1.0f, bool loop = false);

    // Advances the device clock and runs the completions of plays that ended, in the order they
    // ended.
    void Update(double deltaSeconds);
    // Effects now playing.
    int PlayingCount() const { return int(plays_.size()); }

    void EndFrame() override;

private:
    friend class SoundChannel;
    struct Play {
        int voice = -1;
        ClipPtr clip;
        float volume = 1;
        bool loop = false;
        ChannelCompletion completion;
    };

    int MusicVoice() const { return device_->VoiceCount() - 1; }
    int FreeVoice();
    Play* Find(uint64_t id);
    void End(uint64_t id, bool halt);

    std::unique_ptr<AudioDevice> device_;
    std::map<uint64_t, Play> plays_;  // ordered by id: the oldest play comes first
    std::vector<uint64_t> voicePlay_; // the play each effect voice carries, 0 when free
    ClipPtr music_;
    bool musicLoops_ = true;
    float musicVolume_ = 1;
    float effectVolume_ = 1;
    std::map<std::string, ClipPtr> clips_;
    bool inFrameLoop_ = false;
};

} // namespace Brenso::Audio
