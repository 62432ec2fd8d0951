// Textures with CPU-side pixels.
#include "platform/render/Texture.h"

#include <algorithm>
#include <stdexcept>

#include "platform/engine/Log.h"
#include "platform/render/ColorBytes.h"
#include "platform/render/Graphics.h"
#include "platform/render/ImageCodec.h"

namespace Brenso::Render {

// Keeps an image in CPU memory and mirrors it to a GPU texture when the handle is asked for. Pixel
// access goes through Pixels, which decodes a still encoded PNG on first need; writers then set
// dirty_. Handle creates the texture if it is absent or from an earlier device generation, and
// uploads while dirty_ is set. A draw that calls Handle therefore uploads pending edits even
// without Apply. This constructor needs a positive size and starts with zeroed pixels.
Texture::Texture(int width, int height, TextureFormat format, std::string name)
    : width_(width), height_(height), format_(format), name_(std::move(name))
{
    if (width <= 0 || height <= 0) {
        throw std::invalid_argument("texture size must be positive");
    }
    pixels_.assign(static_cast<std::size_t>(width) * height * BytesPerPixel(format), 0);
}

// Leaves pixels_ empty; encoded_ stands in for it until Pixels runs, so members must reach the
// buffer through Pixels.
Texture::Texture(int width, int height, std::string name, std::string encodedPng)
    : width_(width), height_(height), format_(TextureFormat::RGBA32), name_(std::move(name)),
      encoded_(std::move(encodedPng))
{}

Texture::~Texture()
{
    if (handle_ != 0 && generation_ == Graphics::DeviceGeneration()) {
        Graphics::Device().DestroyTexture(handle_);
    }
}

std::shared_ptr<Texture> Texture::FromBytes(std::string bytes, const std::string& resourcePath)
{
    int width = 0, height = 0;
    // Only the size is needed up front here, so a readable PNG header is enough; any other bytes
    // fall through to a full decode at once.
    if (!Graphics::Device().WantsGeometry() && ReadPngSize(bytes, width, height)) {
        return std::shared_ptr<Texture>(new Texture(width, height, resourcePath, std::move(bytes)));
    }
    DecodedImage image = DecodeImage(bytes);
    auto texture = FromPixels(image.width, image.height, TextureFormat::RGBA32, std::move(image.rgba));
    texture->SetName(resourcePath);
    return texture;
}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, TextureFormat format,
                                             std::vector<std::uint8_t> pixels)
{
    auto texture = std::make_shared<Texture>(width, height, format);
    if (pixels.size() != texture->pixels_.size()) {
        throw std::invalid_argument("pixel buffer does not match the texture size");
    }
    texture->pixels_ = std::move(pixels);
    return texture;
}

const std::vector<std::uint8_t>& Texture::Pixels() const
{
    if (!encoded_.empty()) {
        // The encoded bytes are taken out before decoding, so a failed decode is reported once and
        // later calls return the zeroed pixels instead of trying again. The clear() is needed
        // because a moved-from string has no guaranteed content.
        const std::string encoded = std::move(encoded_);
        encoded_.clear();
        try {
            DecodedImage image = DecodeImage(encoded);
            if (image.width != width_ || image.height != height_) {
                throw std::runtime_error("size differs from the header");
            }
            pixels_ = std::move(image.rgba);
        } catch (const std::exception& error) {
            Engine::Log::Error("Texture " + name_ + ": " + error.what());
            pixels_.assign(static_cast<std::size_t>(width_) * height_ * BytesPerPixel(format_), 0);
        }
    }
    return pixels_;
}

std::vector<std::uint8_t>& Texture::Pixels()
{
    // Borrows the const overload for its decoding, which changes only mutable members.
    static_cast<const Texture*>(this)->Pixels();
    return pixels_;
}

Engine::Color Texture::GetPixel(int x, int y) const
{
    // Reads outside the image return the nearest edge pixel, while SetPixel ignores writes outside
    // it.
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const int bpp = BytesPerPixel(format_);
    // In a texture 4 wide with 4 bytes per pixel, (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
    const std::uint8_t* p = &Pixels()[(static_cast<std::size_t>(y) * width_ + x) * bpp];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, bpp == 4 ? p[3] / 255.0f : 1.0f};
}

void Texture::SetPixel(int x, int y, Engine::Color color)
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return;
    }
    const int bpp = BytesPerPixel(format_);
    // Pixels decodes before the write; a decode that came later would overwrite the new colour.
    std::uint8_t* p = &Pixels()[(static_cast<std::size_t>(y) * width_ + x) * bpp];
    p[0] = ColorBytes::FromUnit(color.r);
    p[1] = ColorBytes::FromUnit(color.g);
    p[2] = ColorBytes::FromUnit(color.b);
    if (bpp == 4) {
        p[3] = ColorBytes::FromUnit(color.a);
    }
    dirty_ = true;
}

std::vector<Engine::Color> Texture::GetPixels() const
{
    std::vector<Engine::Color> colors;
    colors.reserve(static_cast<std::size_t>(width_) * height_);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            colors.push_back(GetPixel(x, y));
        }
    }
    return colors;
}

void Texture::SetPixels(const std::vector<Engine::Color>& colors)
{
    if (colors.size() != static_cast<std::size_t>(width_) * height_) {
        throw std::invalid_argument("SetPixels needs one colour per pixel");
    }
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            SetPixel(x, y, colors[static_cast<std::size_t>(y) * width_ + x]);
        }
    }
}

void Texture::Apply()
{
    // Forced, so the pixels are uploaded even if nothing has marked them changed.
    dirty_ = true;
    Handle();
}

void Texture::ReadPixels(Engine::Rect source, int destX, int destY)
{
    const int x0 = static_cast<int>(source.x);
    const int y0 = static_cast<int>(source.y);
    // Clipped only against this texture's right and top edges: with width_ 64 and destX 60, a
    // source 10 wide copies 4 columns. A negative destination copies nothing.
    const int w = std::min(static_cast<int>(source.width), width_ - destX);
    const int h = std::min(static_cast<int>(source.height), height_ - destY);
    if (w <= 0 || h <= 0 || destX < 0 || destY < 0) {
        return;
    }
    const std::vector<std::uint8_t> read = Graphics::Device().ReadPixels(x0, y0, w, h, format_);
    const int bpp = BytesPerPixel(format_);
    std::vector<std::uint8_t>& pixels = Pixels();
    for (int row = 0; row < h; ++row) {
        // Rows read back are w pixels long and rows here width_ pixels, so the block is copied row
        // by row.
        std::copy_n(read.begin() + static_cast<std::ptrdiff_t>(row) * w * bpp, w * bpp,
                    pixels.begin() + (static_cast<std::ptrdiff_t>(destY + row) * width_ + destX) * bpp);
    }
    dirty_ = true;
}

bool Texture::SavePng(const std::filesystem::path& path) const
{
    return WritePng(path, width_, height_, format_, Pixels());
}

GpuHandle Texture::Handle()
{
    GpuDevice& device = Graphics::Device();
    if (handle_ == 0 || generation_ != Graphics::DeviceGeneration()) {
        handle_ = device.CreateTexture(width_, height_, format_);
        generation_ = Graphics::DeviceGeneration();
        // A new GPU texture has no image yet, so the upload below must run even if the pixels are
        // unchanged.
        dirty_ = true;
    }
    if (dirty_) {
        // A headless device takes no pixels: an encoded image stays encoded.
        device.UploadTexture(handle_, width_, height_, format_, device.IsHeadless() ? nullptr : Pixels().data());
        dirty_ = false;
    }
    return handle_;
}

} // namespace Brenso::Render
