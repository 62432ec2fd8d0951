// WavHeader: a walk over the RIFF chunks that skips the sample data.
#include "platform/audio/WavHeader.h"

#include <algorithm>
#include <array>
#include <fstream>

namespace Brenso::Audio {
namespace {

// WAV numbers are little-endian; building them byte by byte gives the same result on any host. The
// bytes 44 AC 00 00 give 0xAC44, or 44100. Each byte is widened to unsigned first, so shifting by
// 24 cannot overflow a signed int.
uint32_t U32(const unsigned char* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t U16(const unsigned char* p) { return uint16_t(p[0] | p[1] << 8); }

// Lets each failure in Read be a single return, whether or not the caller wants the reason.
std::optional<WavHeader> Fail(std::string* error, const std::string& reason)
{
    if (error)
        *error = reason;
    return std::nullopt;
}

} // namespace

std::optional<WavHeader> WavHeader::Read(const std::filesystem::path& file, std::string* error)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return Fail(error, "cannot open " + file.string());
    // The first 12 bytes are "RIFF", a 4-byte size and "WAVE". The size is not looked at; the
    // chunk walk ends at the data chunk or the end of the file.
    std::array<unsigned char, 12> riff{};
    if (!in.read(reinterpret_cast<char*>(riff.data()), riff.size()) ||
        std::string(riff.begin(), riff.begin() + 4) != "RIFF" || std::string(riff.begin() + 8, riff.end()) != "WAVE")
        return Fail(error, "not a WAV file: " + file.string());

    WavHeader header;
    int blockAlign = 0;
    bool haveFormat = false;
    std::optional<int64_t> factFrames;
    std::optional<uint32_t> dataBytes;
    std::array<unsigned char, 8> chunk{};
    // Each chunk starts with a 4-byte id and a 4-byte size. The walk stops at the first data
    // chunk, so the format chunk, and a fact chunk if one is needed, must come before it.
    while (!dataBytes && in.read(reinterpret_cast<char*>(chunk.data()), chunk.size())) {
        const std::string id(chunk.begin(), chunk.begin() + 4);
        const uint32_t size = U32(chunk.data() + 4);
        if (id == "fmt ") {
            std::array<unsigned char, 16> format{};
            if (size < format.size() || !in.read(reinterpret_cast<char*>(format.data()), format.size()))
                return Fail(error, "short format chunk in " + file.string());
            header.formatTag = U16(format.data());
            header.channels = U16(format.data() + 2);
            header.frequency = int(U32(format.data() + 4));
            blockAlign = U16(format.data() + 12);
            header.bitsPerSample = U16(format.data() + 14);
            haveFormat = true;
            // Skips the rest of a longer format chunk. Chunks are padded to an even length that
            // their size leaves out, hence `size & 1`: a size of 18 skips 2 bytes, and 17 skips 1
            // plus the pad byte.
            in.seekg(std::streamoff(size - format.size() + (size & 1)), std::ios::cur);
        } else if (id == "fact" && size >= 4) {
            std::array<unsigned char, 4> count{};
            in.read(reinterpret_cast<char*>(count.data()), count.size());
            factFrames = U32(count.data());
            in.seekg(std::streamoff(size - 4 + (size & 1)), std::ios::cur);
        } else if (id == "data") {
            // A cut-off file holds fewer samples than its chunk claims.
            const std::streamoff start = in.tellg();
            in.seekg(0, std::ios::end);
            // If the chunk claims 1000 bytes and only 600 follow, 600 are counted. Moving to the
            // end of the file does no harm, as setting `dataBytes` ends the walk.
            dataBytes = uint32_t(std::min<std::streamoff>(size, in.tellg() - start));
        } else {
            in.seekg(std::streamoff(size + (size & 1)), std::ios::cur);
        }
    }
    if (!haveFormat || !dataBytes)
        return Fail(error, "no format or data chunk in " + file.string());
    // Besides turning down useless headers, this keeps `blockAlign` from being zero in the
    // division below and `frequency` from being zero in LoadWavLength.
    if (header.channels <= 0 || header.frequency <= 0 || blockAlign <= 0)
        return Fail(error, "impossible sound layout in " + file.string());
    // With these tags a block is one frame, so the data size gives the count: 176400 bytes in
    // blocks of 4 are 44100 frames. Other formats may pack many frames into a block, so their
    // count has to come from the fact chunk.
    const bool uncompressed = header.formatTag == 1 || header.formatTag == 3 || header.formatTag == 0xFFFE;
    if (uncompressed)
        header.frames = int64_t(*dataBytes / uint32_t(blockAlign));
    else if (factFrames)
        header.frames = *factFrames;
    else
        return Fail(error, "compressed sound without a sample count in " + file.string());
    return header;
}

} // namespace Brenso::Audio
