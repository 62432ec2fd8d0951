// PNG reading and writing through SDL_image. Pixels are RGBA rows from the bottom up.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/render/GpuDevice.h"

namespace Brenso::Render {

struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// Throws std::runtime_error when the bytes are no readable image.
DecodedImage DecodeImage(const std::string& bytes);
// Width and height from a PNG's header alone (no pixels decoded); false when the bytes do not
// start like a PNG.
bool ReadPngSize(const std::string& bytes, int& width, int& height);
bool WritePng(const std::filesystem::path& path, int width, int height, TextureFormat format,
              const std::vector<std::uint8_t>& pixels);

} // namespace Brenso::Render
