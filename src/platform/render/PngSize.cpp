// A PNG's size from its header, without decoding (and without the image library, so every build
// has it).
#include "platform/render/ImageCodec.h"

namespace Brenso::Render {

bool ReadPngSize(const std::string& bytes, int& width, int& height)
{
    // The signature, then the IHDR chunk: length, type, width and height (big-endian).
    static constexpr char signature[] = "\x89PNG\r\n\x1a\n";
    if (bytes.size() < 24 || bytes.compare(0, 8, signature, 8) != 0 || bytes.compare(12, 4, "IHDR") != 0) {
        return false;
    }
    auto u32 = [&](std::size_t at) {
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
        }
        return value;
    };
    const std::uint32_t w = u32(16), h = u32(20);
    if (w == 0 || h == 0 || w > 1u << 15 || h > 1u << 15) {
        return false;
    }
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

} // namespace Brenso::Render
