// MixerDevice: voices are SDL_mixer channels. Channel ends are reported by SDL_mixer on its audio
// thread; they are queued with the start they belong to and handed over on the main thread.
#pragma once

#include "platform/audio/AudioDevice.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

struct Mix_Chunk;

namespace Brenso::Audio {

class MixerDevice final : public AudioDevice {
public:
    // Opens the default output; returns null (reason in `error`) when there is none.
    static std::unique_ptr<MixerDevice> Open(int voiceCount, std::string* error = nullptr);
    ~MixerDevice() override;

    const AudioFormat& Format() const override { return format_; }
    int VoiceCount() const override { return int(voices_.size()); }
    bool IsSilent() const override { return false; }
    void Start(int voice, ClipPtr clip, double offsetSeconds, bool loop, float volume) override;
    void SetVolume(int voice, float volume) override;
    void Halt(int voice) override;
    void Advance(double) override {}
    std::vector<int> TakeFinished() override;

private:
    struct Voice {
        ClipPtr clip; // keeps the samples alive while SDL_mixer reads them
        Mix_Chunk* chunk = nullptr;
        uint64_t start = 0; // the start this voice plays now; 0 while idle
    };
    MixerDevice() = default;
    static void OnChannelFinished(int channel);
    void ReleaseChunk(Voice& v);

    AudioFormat format_;
    std::vector<Voice> voices_;
    // Read on the audio thread when a channel ends: which start was playing there.
    std::unique_ptr<std::atomic<uint64_t>[]> playing_;
    uint64_t nextStart_ = 1;
    std::mutex endedMutex_;
    std::vector<std::pair<int, uint64_t>> ended_;
};

} // namespace Brenso::Audio
