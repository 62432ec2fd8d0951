// Test support: a silent sound device that counts the clips started on it, by clip name.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioFormat.h"

namespace Brenso::Testing {

// Lets tests check which sounds were started without playing them: Start adds to a map the test
// owns, and the other playback calls do nothing.
class CountingAudioDevice : public Audio::AudioDevice {
public:
    explicit CountingAudioDevice(std::map<std::string, int>& started) : started_(started) {}
    const Audio::AudioFormat& Format() const override { return format_; }
    int VoiceCount() const override { return 16; }
    bool IsSilent() const override { return true; }
    // A new name counts from zero, so two starts of one clip leave 2.
    void Start(int, Audio::ClipPtr clip, double, bool, float) override { ++started_[clip->Name()]; }
    void SetVolume(int, float) override {}
    void Halt(int) override {}
    void Advance(double) override {}
    std::vector<int> TakeFinished() override { return {}; }

private:
    // The caller's map, which must outlive the device.
    std::map<std::string, int>& started_;
    Audio::AudioFormat format_;
};

} // namespace Brenso::Testing
