// SilentDevice: plays nothing but tracks each voice's position, so completions arrive when the
// clip would have ended. Used headless, without a sound card and in tests.
#pragma once

#include <utility>
#include <vector>

#include "platform/audio/AudioDevice.h"

namespace Brenso::Audio {

class SilentDevice final : public AudioDevice {
public:
    explicit SilentDevice(int voiceCount, AudioFormat format = {});

    const AudioFormat& Format() const override { return format_; }
    int VoiceCount() const override { return int(voices_.size()); }
    bool IsSilent() const override { return true; }
    void Start(int voice, ClipPtr clip, double offsetSeconds, bool loop, float volume) override;
    void SetVolume(int voice, float volume) override;
    void Halt(int voice) override;
    void Advance(double seconds) override;
    std::vector<int> TakeFinished() override;

    float VoiceVolume(int voice) const;
    bool VoiceBusy(int voice) const;

private:
    struct Voice {
        bool busy = false;
        bool loop = false;
        double remaining = 0;
        float volume = 1;
        // Counts down to an end: a loop never ends by itself.
        bool Timed() const { return busy && !loop; }
    };
    AudioFormat format_;
    std::vector<Voice> voices_;
    // Voices now Timed(): a frame with none has no clock to advance.
    int timedVoices_ = 0;
    std::vector<int> finished_;
    // The voices ending within one step, with their end times; kept to spare an allocation a step.
    std::vector<std::pair<double, int>> ending_;
};

} // namespace Brenso::Audio
