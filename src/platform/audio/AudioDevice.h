// AudioDevice: the voices a sound player mixes on. One implementation plays through SDL_mixer, the
// other keeps time silently (headless runs, machines without sound, tests).
#pragma once

#include "platform/audio/AudioClip.h"

#include <vector>

namespace Brenso::Audio {

class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    virtual const AudioFormat& Format() const = 0;
    virtual int VoiceCount() const = 0;
    virtual bool IsSilent() const = 0;

    // Starts `clip` on `voice` from `offsetSeconds`, replacing whatever the voice played (which then
    // reports no end). A looping voice restarts from the clip's beginning.
    virtual void Start(int voice, ClipPtr clip, double offsetSeconds, bool loop, float volume) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    // Silences the voice at once; a halted voice reports no end.
    virtual void Halt(int voice) = 0;
    // Moves the device's own clock; only the silent device needs it, SDL_mixer keeps real time.
    virtual void Advance(double seconds) = 0;
    // Voices whose current start ended by itself since the last call, in the order they ended.
    virtual std::vector<int> TakeFinished() = 0;
};

} // namespace Brenso::Audio
