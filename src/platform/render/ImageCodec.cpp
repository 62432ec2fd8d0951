// PNG codec.
#include "platform/render/ImageCodec.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <stdexcept>

namespace Brenso::Render {

// Converts between encoded image bytes and bottom-up pixel rows by way of SDL surfaces. Decoding
// turns the file's own pixel layout into RGBA and reverses the rows; writing reverses them again
// into a copy and wraps that for the PNG encoder. Decoding reports failure by an exception,
// writing by returning false.
DecodedImage DecodeImage(const std::string& bytes)
{
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 hands the stream over: SDL_image closes it, on failure too.
    SDL_Surface* loaded = IMG_Load_RW(stream, 1);
    if (loaded == nullptr) {
        throw std::runtime_error(std::string("unreadable image: ") + IMG_GetError());
    }
    // The format names a packed 32-bit value; on little-endian machines its bytes lie in memory as
    // R, G, B, A.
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
    const std::size_t rowBytes = static_cast<std::size_t>(image.width) * 4;
    // Rows are copied singly because the surface's pitch may include padding. With height 3,
    // source row 0 lands in row 2.
    for (int y = 0; y < image.height; ++y) {
        // File rows run top-down; ours bottom-up.
        std::memcpy(image.rgba.data() + static_cast<std::size_t>(image.height - 1 - y) * rowBytes,
                    source + static_cast<std::size_t>(y) * rgba->pitch, rowBytes);
    }
    SDL_FreeSurface(rgba);
    return image;
}

// `pixels` must hold `height` unpadded rows of width * BytesPerPixel(format) bytes.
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
    // The surface borrows the memory of `flipped`, which must outlive it; SDL_FreeSurface leaves
    // those pixels alone.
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
