// Textures with CPU-side pixels.
#include "platform/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/render/Graphics.h"
#include "platform/render/ImageCodec.h"

namespace Brenso::Render {

namespace {
std::uint8_t ToByte(float value)
{
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}
} // namespace

Texture::Texture(int width, int height, TextureFormat format, std::string name)
    : width_(width), height_(height), format_(format), name_(std::move(name))
{
    if (width <= 0 || height <= 0) {
        throw std::invalid_argument("texture size must be positive");
    }
    pixels_.assign(static_cast<std::size_t>(width) * height * BytesPerPixel(format), 0);
}

Texture::~Texture()
{
    if (handle_ != 0 && generation_ == Graphics::DeviceGeneration()) {
        Graphics::Device().DestroyTexture(handle_);
    }
}

std::shared_ptr<Texture> Texture::FromBytes(std::string bytes, const std::string& resourcePath)
{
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

Engine::Color Texture::GetPixel(int x, int y) const
{
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const int bpp = BytesPerPixel(format_);
    const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * bpp];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, bpp == 4 ? p[3] / 255.0f : 1.0f};
}

void Texture::SetPixel(int x, int y, Engine::Color color)
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return;
    }
    const int bpp = BytesPerPixel(format_);
    std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * bpp];
    p[0] = ToByte(color.r);
    p[1] = ToByte(color.g);
    p[2] = ToByte(color.b);
    if (bpp == 4) {
        p[3] = ToByte(color.a);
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
    dirty_ = true;
    Handle();
}

void Texture::ReadPixels(Engine::Rect source, int destX, int destY)
{
    const int x0 = static_cast<int>(source.x);
    const int y0 = static_cast<int>(source.y);
    const int w = std::min(static_cast<int>(source.width), width_ - destX);
    const int h = std::min(static_cast<int>(source.height), height_ - destY);
    if (w <= 0 || h <= 0 || destX < 0 || destY < 0) {
        return;
    }
    const std::vector<std::uint8_t> read = Graphics::Device().ReadPixels(x0, y0, w, h, format_);
    const int bpp = BytesPerPixel(format_);
    for (int row = 0; row < h; ++row) {
        std::copy_n(read.begin() + static_cast<std::ptrdiff_t>(row) * w * bpp, w * bpp,
                    pixels_.begin() + (static_cast<std::ptrdiff_t>(destY + row) * width_ + destX) * bpp);
    }
    dirty_ = true;
}

bool Texture::SavePng(const std::filesystem::path& path) const
{
    return WritePng(path, width_, height_, format_, pixels_);
}

GpuHandle Texture::Handle()
{
    GpuDevice& device = Graphics::Device();
    if (handle_ == 0 || generation_ != Graphics::DeviceGeneration()) {
        handle_ = device.CreateTexture(width_, height_, format_);
        generation_ = Graphics::DeviceGeneration();
        dirty_ = true;
    }
    if (dirty_) {
        device.UploadTexture(handle_, width_, height_, format_, pixels_.data());
        dirty_ = false;
    }
    return handle_;
}

} // namespace Brenso::Render
