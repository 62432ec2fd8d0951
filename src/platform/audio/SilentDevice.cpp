// SilentDevice: a clock per voice.
#include "platform/audio/SilentDevice.h"

#include <algorithm>
#include <utility>

namespace Brenso::Audio {

SilentDevice::SilentDevice(int voiceCount, AudioFormat format) : format_(format), voices_(size_t(voiceCount)) {}

void SilentDevice::Start(int voice, ClipPtr clip, double offsetSeconds, bool loop, float volume)
{
    // at() throws std::out_of_range for a voice the device does not have.
    Voice& v = voices_.at(size_t(voice));
    // An end already queued belongs to the replaced play; left in, TakeFinished would report it
    // against the new one.
    std::erase(finished_, voice);
    // timedVoices_ is settled around the field changes: the old state is counted out here and the
    // new one counted in below.
    if (v.Timed())
        --timedVoices_;
    v.busy = true;
    v.loop = loop;
    v.volume = volume;
    // A 2.0 s clip started at 0.5 leaves 1.5 s. A null clip or an offset past the end leaves 0, so
    // a one-shot ends at the next Advance.
    v.remaining = std::max(0.0, (clip ? clip->Length() : 0.0) - std::max(0.0, offsetSeconds));
    if (v.Timed())
        ++timedVoices_;
}

void SilentDevice::SetVolume(int voice, float volume) { voices_.at(size_t(voice)).volume = volume; }

void SilentDevice::Halt(int voice)
{
    Voice& v = voices_.at(size_t(voice));
    if (v.Timed())
        --timedVoices_;
    v.busy = false;
    std::erase(finished_, voice);
}

void SilentDevice::Advance(double seconds)
{
    if (timedVoices_ == 0)
        return;
    // Voices that end within the same step are reported in the order of their end times.
    std::vector<std::pair<double, int>>& ending = ending_;
    ending.clear();
    for (size_t i = 0; i < voices_.size(); ++i) {
        Voice& v = voices_[i];
        if (!v.busy || v.loop)
            continue;
        v.remaining -= seconds;
        if (v.remaining <= 0) {
            // The remainder is the overshoot: in a 0.5 s step, voices with 0.1 and 0.3 left reach
            // -0.4 and -0.2, and the ascending sort puts the earlier end first.
            ending.emplace_back(v.remaining, int(i));
            v.busy = false;
            --timedVoices_;
        }
    }
    std::stable_sort(ending.begin(), ending.end());
    for (auto& [_, voice] : ending)
        finished_.push_back(voice);
}

std::vector<int> SilentDevice::TakeFinished() { return std::exchange(finished_, {}); }

float SilentDevice::VoiceVolume(int voice) const { return voices_.at(size_t(voice)).volume; }
bool SilentDevice::VoiceBusy(int voice) const { return voices_.at(size_t(voice)).busy; }

} // namespace Brenso::Audio
