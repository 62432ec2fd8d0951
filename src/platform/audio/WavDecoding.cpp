// AudioClip's WAV decoding through SDL and conversion to the device format.
#include "platform/audio/AudioClip.h"

#include <SDL.h>

#include <cstring>

namespace Brenso::Audio {

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::filesystem::path& file, const AudioFormat& target,
                                              std::string* error)
{
    SDL_AudioSpec loaded{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    // On success SDL owns the allocation behind `buffer`, so each return below must pass it to
    // SDL_FreeWAV first.
    if (!SDL_LoadWAV(file.string().c_str(), &loaded, &buffer, &length)) {
        if (error)
            *error = SDL_GetError();
        return nullptr;
    }
    SDL_AudioCVT cvt;
    int built = SDL_BuildAudioCVT(&cvt, loaded.format, loaded.channels, loaded.freq, target.sdlFormat,
                                  Uint8(target.channels), target.frequency);
    // SDL reports a negative value for an impossible conversion, 0 when the formats already match
    // and 1 when converting is needed.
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
        // SDL converts in place, so the buffer needs room for the largest intermediate stage. With
        // 1000 bytes and a len_mult of 4 it holds 4000; if len_cvt comes out as 2000, only those
        // are kept.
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
    SDL_FreeWAV(buffer);
    // FromPcm also drops a trailing partial frame.
    return FromPcm(file.stem().string(), target, std::move(pcm));
}

} // namespace Brenso::Audio
