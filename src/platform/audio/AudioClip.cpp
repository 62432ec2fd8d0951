// AudioClip: WAV decoding through SDL and conversion to the device format.
#include "platform/audio/AudioClip.h"

#include "platform/audio/WavHeader.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Brenso::Audio {

// Cuts the samples to whole frames and counts them, so `frames_` and the byte size of `pcm_`
// always agree. The frame size of `format` is a divisor here and must not be zero. With 16-bit
// stereo a frame is 4 bytes, so 10 bytes of input become 8 bytes and 2 frames.
std::shared_ptr<AudioClip> AudioClip::FromPcm(std::string name, AudioFormat format, std::vector<uint8_t> pcm)
{
    auto clip = std::make_shared<AudioClip>();
    clip->name_ = std::move(name);
    clip->format_ = format;
    // A trailing partial frame would make offsets and lengths disagree; drop it. The clip keeps
    // no spare capacity.
    pcm.resize(pcm.size() - pcm.size() % size_t(format.BytesPerFrame()));
    pcm.shrink_to_fit();
    clip->pcm_ = std::move(pcm);
    clip->frames_ = int64_t(clip->pcm_.size() / size_t(format.BytesPerFrame()));
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::LoadWavLength(const std::filesystem::path& file, const AudioFormat& target,
                                                    std::string* error)
{
    const std::optional<WavHeader> header = WavHeader::Read(file, error);
    if (!header)
        return nullptr;
    auto clip = std::make_shared<AudioClip>();
    clip->name_ = file.stem().string();
    clip->format_ = target;
    // The frame count is scaled by the ratio of the two rates and rounded: 1000 frames at 22050 Hz
    // become 2000 at 44100 Hz. `pcm_` stays empty, so `frames_` is the only source of this clip's
    // length.
    clip->frames_ = std::llround(double(header->frames) * double(target.frequency) / double(header->frequency));
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::filesystem::path& file, const AudioFormat& target,
                                              std::string* error)
{
    SDL_AudioSpec loaded{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(file.string().c_str(), &loaded, &buffer, &length)) {
        if (error)
            *error = SDL_GetError();
        return nullptr;
    }
    SDL_AudioCVT cvt;
    // SDL answers below zero when it cannot convert, 0 when the formats already match, and 1 when
    // a conversion has to run. SDL's buffer is freed on each path after this point.
    int built = SDL_BuildAudioCVT(&cvt, loaded.format, loaded.channels, loaded.freq, target.sdlFormat,
                                  Uint8(target.channels), target.frequency);
    if (built < 0) {
        if (error)
            *error = SDL_GetError();
        SDL_FreeWAV(buffer);
        return nullptr;
    }
    std::vector<uint8_t> pcm;
    if (built == 0) {
        pcm.assign(buffer, buffer + length);
    } else {
        // SDL converts in place and may need more room than the input takes on the way, so the
        // vector must have `len_mult` times the input size before the samples are copied in.
        pcm.resize(size_t(length) * size_t(cvt.len_mult));
        std::memcpy(pcm.data(), buffer, length);
        cvt.buf = pcm.data();
        cvt.len = int(length);
        if (SDL_ConvertAudio(&cvt) < 0) {
            if (error)
                *error = SDL_GetError();
            SDL_FreeWAV(buffer);
            return nullptr;
        }
        // The conversion buffer is len_mult times the input; keep only the converted samples.
        pcm = std::vector<uint8_t>(pcm.begin(), pcm.begin() + cvt.len_cvt);
    }
    // Both branches have copied the samples into `pcm`, so SDL's buffer is no longer needed.
    SDL_FreeWAV(buffer);
    return FromPcm(file.stem().string(), target, std::move(pcm));
}

double AudioClip::Length() const
{
    return format_.frequency > 0 ? double(FrameCount()) / double(format_.frequency) : 0.0;
}

size_t AudioClip::ByteOffsetAt(double seconds) const
{
    // Written as a negated comparison so that NaN also lands at offset 0, along with zero and
    // negative times.
    if (!(seconds > 0.0))
        return 0;
    double frame = std::floor(seconds * double(format_.frequency) + 0.5);
    // The limit is applied while the value is still a double, because casting one too large for
    // int64_t is undefined. In a two-second clip at 44100 Hz with 4-byte frames, 1.0 s gives frame
    // 44100 and offset 176400; 5.0 s gives the end, 352800.
    int64_t clamped = std::min<int64_t>(FrameCount(), int64_t(std::min(frame, double(FrameCount()))));
    return size_t(clamped) * size_t(format_.BytesPerFrame());
}

} // namespace Brenso::Audio
