// A 2D texture with its pixels kept on the CPU side too, so code can set and read pixels and
// the image survives a device change. Pixel rows run from the bottom row up; (0, 0) is the
// bottom-left pixel, like texture coordinates. A PNG loaded while the device draws nothing
// (headless) stays encoded until its pixels are first read or uploaded.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Asset.h"
#include "platform/engine/Color.h"
#include "platform/engine/Rect.h"
#include "platform/render/GpuDevice.h"

namespace Brenso::Render {

class Texture : public Engine::Asset {
public:
    Texture(int width, int height, TextureFormat format, std::string name = {});
    ~Texture() override;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Decodes a PNG (resources load textures through this).
    static std::shared_ptr<Texture> FromBytes(std::string bytes, const std::string& resourcePath);
    // Raw pixels, rows from the bottom up.
    static std::shared_ptr<Texture> FromPixels(int width, int height, TextureFormat format,
                                               std::vector<std::uint8_t> pixels);

    int Width() const { return width_; }
    int Height() const { return height_; }
    TextureFormat Format() const { return format_; }
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    Engine::Color GetPixel(int x, int y) const;
    // Takes effect on the GPU at the next Apply.
    void SetPixel(int x, int y, Engine::Color color);
    std::vector<Engine::Color> GetPixels() const;
    void SetPixels(const std::vector<Engine::Color>& colors);
    const std::vector<std::uint8_t>& RawPixels() const { return Pixels(); }
    // False while the pixels are still an undecoded PNG.
    bool IsDecoded() const { return encoded_.empty(); }

    // Uploads the CPU pixels.
    void Apply();
    // Copies a rectangle of the bound render target (the screen, or the active render texture)
    // into this texture at (destX, destY). Call Apply afterwards to use it.
    void ReadPixels(Engine::Rect source, int destX, int destY);

    // Writes the texture as PNG (top row first); false when the file cannot be written.
    bool SavePng(const std::filesystem::path& path) const;

    // The GPU texture on the current device, made or re-made when needed.
    GpuHandle Handle();

private:
    Texture(int width, int height, std::string name, std::string encodedPng);
    // The pixels, decoded first if still encoded (an undecodable image turns transparent).
    const std::vector<std::uint8_t>& Pixels() const;
    std::vector<std::uint8_t>& Pixels();

    int width_;
    int height_;
    TextureFormat format_;
    std::string name_;
    mutable std::vector<std::uint8_t> pixels_;
    mutable std::string encoded_; // a PNG not decoded yet
    GpuHandle handle_ = 0;
    int generation_ = 0;
    bool dirty_ = true;
};

} // namespace Brenso::Render
