// PNG codec.
#include "platform/render/ImageCodec.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <stdexcept>

namespace Brenso::Render {

// Converts between encoded images and plain pixel arrays through SDL surfaces. Image files store
// the top row first while the arrays start at the bottom, so both decoding and writing reverse the
// row order. The header reader needs no SDL and looks only at the first 24 bytes.
DecodedImage DecodeImage(const std::string& bytes)
{
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 hands the stream over: SDL_image closes it, on failure too.
    SDL_Surface* loaded = IMG_Load_RW(stream, 1);
    if (loaded == nullptr) {
        throw std::runtime_error(std::string("unreadable image: ") + IMG_GetError());
    }
    // One fixed format spares the copy below any case for palettes or missing alpha. On a
    // little-endian machine ABGR8888 lies in memory as R, G, B, A.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    if (rgba == nullptr) {
        throw std::runtime_error(std::string("image conversion failed: ") + SDL_GetError());
    }
    DecodedImage image;
    image.width = rgba->w;
    image.height = rgba->h;
    image.rgba.resize(static_cast<std::size_t>(image.width) * image.height * 4);
    const auto* source = static_cast<const std::uint8_t*>(rgba->pixels);
    // Source rows are stepped by pitch, which may include padding, while only these bytes are
    // copied.
    const std::size_t rowBytes = static_cast<std::size_t>(image.width) * 4;
    for (int y = 0; y < image.height; ++y) {
        // File rows run top-down; ours bottom-up.
        std::memcpy(image.rgba.data() + static_cast<std::size_t>(image.height - 1 - y) * rowBytes,
                    source + static_cast<std::size_t>(y) * rgba->pitch, rowBytes);
    }
    SDL_FreeSurface(rgba);
    return image;
}

bool ReadPngSize(const std::string& bytes, int& width, int& height)
{
    // The signature, then the IHDR chunk: length, type, width and height (big-endian).
    static constexpr char signature[] = "\x89PNG\r\n\x1a\n";
    // The size test comes first because the height ends at byte 24: 8 signature, 4 length, 4 type,
    // 4 width, 4 height.
    if (bytes.size() < 24 || bytes.compare(0, 8, signature, 8) != 0 || bytes.compare(12, 4, "IHDR") != 0) {
        return false;
    }
    auto u32 = [&](std::size_t at) {
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            // Bytes 00 00 01 2C give 1 * 256 + 44 = 300. The cast keeps bytes from 0x80 up from
            // turning negative.
            value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
        }
        return value;
    };
    const std::uint32_t w = u32(16), h = u32(20);
    // Sides from 1 to 32768 pass. On refusal the caller's width and height stay untouched.
    if (w == 0 || h == 0 || w > 1u << 15 || h > 1u << 15) {
        return false;
    }
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

bool WritePng(const std::filesystem::path& path, int width, int height, TextureFormat format,
              const std::vector<std::uint8_t>& pixels)
{
    const int bytesPerPixel = BytesPerPixel(format);
    const std::size_t rowBytes = static_cast<std::size_t>(width) * bytesPerPixel;
    std::vector<std::uint8_t> flipped(pixels.size());
    for (int y = 0; y < height; ++y) {
        std::memcpy(flipped.data() + static_cast<std::size_t>(y) * rowBytes,
                    pixels.data() + static_cast<std::size_t>(height - 1 - y) * rowBytes, rowBytes);
    }
    // The surface borrows the memory of flipped, which must therefore outlive it.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        flipped.data(), width, height, bytesPerPixel * 8, static_cast<int>(rowBytes),
        format == TextureFormat::RGB24 ? SDL_PIXELFORMAT_RGB24 : SDL_PIXELFORMAT_ABGR8888);
    if (surface == nullptr) {
        return false;
    }
    const bool written = IMG_SavePNG(surface, path.string().c_str()) == 0;
    SDL_FreeSurface(surface);
    return written;
}

} // namespace Brenso::Render
