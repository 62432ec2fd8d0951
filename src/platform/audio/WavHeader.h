// WavHeader: what a WAV file's chunks say about its sound (layout and length) without reading
// its samples, for players that only keep time.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace Brenso::Audio {

struct WavHeader {
    int formatTag = 0; // 1 integer PCM, 3 float, 0xFFFE extensible; others are compressed
    int channels = 0;
    int frequency = 0;
    int bitsPerSample = 0;
    int64_t frames = 0;

    double Length() const { return frequency > 0 ? double(frames) / double(frequency) : 0.0; }

    // Null when the file is missing or its header is not a readable WAV; the reason goes to
    // `error` when given.
    static std::optional<WavHeader> Read(const std::filesystem::path& file, std::string* error = nullptr);
};

} // namespace Brenso::Audio
