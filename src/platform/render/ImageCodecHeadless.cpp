// A build without SDL decodes and writes no images: the headless device needs only a PNG's size.
#include "platform/render/ImageCodec.h"

#include <stdexcept>

namespace Brenso::Render {

DecodedImage DecodeImage(const std::string&) { throw std::runtime_error("this build decodes no images"); }

bool WritePng(const std::filesystem::path&, int, int, TextureFormat, const std::vector<std::uint8_t>&) { return false; }

} // namespace Brenso::Render
