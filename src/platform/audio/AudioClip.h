// AudioClip: a decoded sound held in memory in the playing device's sample format, or, for
// players that only keep time, its length alone.
#pragma once

#include "platform/audio/AudioFormat.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Brenso::Audio {

class AudioClip {
public:
    // Reads a WAV file and converts it to `target`. Returns null when the file is missing or not a
    // readable WAV; the reason goes to `error` when given.
    static std::shared_ptr<AudioClip> LoadWav(const std::filesystem::path& file, const AudioFormat& target,
                                              std::string* error = nullptr);
    // Reads only a WAV file's header: a clip without samples, as long as `target`'s conversion of
    // the file would be. Null as LoadWav.
    static std::shared_ptr<AudioClip> LoadWavLength(const std::filesystem::path& file, const AudioFormat& target,
                                                    std::string* error = nullptr);
    // A clip made from samples already in `format` (tests, generated sounds).
    static std::shared_ptr<AudioClip> FromPcm(std::string name, AudioFormat format, std::vector<uint8_t> pcm);

    const std::string& Name() const { return name_; }
    const AudioFormat& Format() const { return format_; }
    // Empty for a clip of LoadWavLength.
    const std::vector<uint8_t>& Pcm() const { return pcm_; }
    int64_t FrameCount() const { return frames_; }
    // Seconds of sound in the clip.
    double Length() const;
    // Byte offset of the frame nearest to `seconds`, clamped to the clip.
    size_t ByteOffsetAt(double seconds) const;

private:
    std::string name_;
    AudioFormat format_;
    std::vector<uint8_t> pcm_;
    int64_t frames_ = 0;
};

using ClipPtr = std::shared_ptr<const AudioClip>;

} // namespace Brenso::Audio
