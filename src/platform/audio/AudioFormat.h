// AudioFormat: the sample layout a device plays, so clips can be converted once when loaded.
#pragma once

#include <cstdint>

namespace Brenso::Audio {

struct AudioFormat {
    int frequency = 44100;
    uint16_t sdlFormat = 0x8010; // signed 16-bit little-endian (SDL's AUDIO_S16LSB)
    int channels = 2;

    int BytesPerSample() const { return (sdlFormat & 0xFF) / 8; }
    int BytesPerFrame() const { return BytesPerSample() * channels; }
};

} // namespace Brenso::Audio
