// WavWriter: the RIFF header by hand, little-endian whatever the host.
#include "WavWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace Brenso::Tools::Sounds {
namespace {
// Builds the whole WAV under a temporary name, header first and samples after, then renames it
// over the target. Multi-byte numbers go out lowest byte first through shifts, which keeps the
// host's byte order out of the file.
void Put(std::ofstream& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.put(char((value >> (8 * i)) & 0xFF));
}
} // namespace

bool WriteWav(const std::filesystem::path& file, const std::vector<float>& samples, int sampleRate)
{
    std::filesystem::path temporary = file;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out)
            return false;
        // The header precedes the samples, so sizes are worked out up front: 100 samples make 200
        // data bytes and a RIFF size of 236.
        uint32_t dataBytes = uint32_t(samples.size() * 2);
        out.write("RIFF", 4);
        Put(out, 36 + dataBytes, 4);
        out.write("WAVEfmt ", 8);
        Put(out, 16, 4);
        Put(out, 1, 2); // PCM
        Put(out, 1, 2); // mono
        Put(out, uint32_t(sampleRate), 4);
        Put(out, uint32_t(sampleRate * 2), 4);
        Put(out, 2, 2);
        Put(out, 16, 2);
        out.write("data", 4);
        Put(out, dataBytes, 4);
        for (float s : samples) {
            auto v = int16_t(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
            Put(out, uint16_t(v), 2);
        }
        if (!out)
            return false;
    }
    // The stream's scope has ended, so the file is closed before the rename.
    std::error_code ec;
    std::filesystem::rename(temporary, file, ec);
    return !ec;
}

} // namespace Brenso::Tools::Sounds
