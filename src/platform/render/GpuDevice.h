// The drawing backend the rest of the render layer talks to: an OpenGL device for windows and
// off-screen contexts, and a headless device for tests that records what would be drawn.
// Texture pixels are rows from the bottom row up (as GL reads and samples them).
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Matrix4x4.h"
#include "platform/render/Vector4.h"

namespace Brenso::Render {

using GpuHandle = std::uint32_t; // 0 is "none" (for targets: the screen)

enum class TextureFormat { RGB24, RGBA32 };

inline int BytesPerPixel(TextureFormat format) { return format == TextureFormat::RGB24 ? 3 : 4; }

struct GpuVertex {
    float x, y, z;
    float u, v;
    std::uint8_t r, g, b, a;
};

using UniformValue = std::variant<float, int, Engine::Color, Vector4>;

struct Uniform {
    std::string name;
    UniformValue value;
};

struct TextureBinding {
    std::string sampler; // e.g. "_MainTex"
    GpuHandle texture = 0;
};

struct DrawCall {
    GpuHandle program = 0;
    Engine::Matrix4x4 viewProjection;
    std::vector<TextureBinding> textures;
    std::vector<Uniform> uniforms;
    const GpuVertex* vertices = nullptr;
    int vertexCount = 0;
    const std::uint32_t* indices = nullptr; // each below vertexCount
    int indexCount = 0;
};

enum ClearMask : unsigned { ClearColor = 1u, ClearDepth = 2u };

class GpuDevice {
public:
    virtual ~GpuDevice() = default;

    virtual bool IsHeadless() const = 0;

    virtual GpuHandle CreateTexture(int width, int height, TextureFormat format) = 0;
    virtual void UploadTexture(GpuHandle texture, int width, int height, TextureFormat format,
                               const std::uint8_t* pixels) = 0;
    virtual void DestroyTexture(GpuHandle texture) = 0;

    // A colour texture with a depth buffer; returns the target, and the colour texture in `colour`.
    virtual GpuHandle CreateRenderTarget(int width, int height, int depthBits, GpuHandle& colour) = 0;
    virtual void DestroyRenderTarget(GpuHandle target) = 0;
    // 0 binds the screen. Sets the viewport to the whole target.
    virtual void BindRenderTarget(GpuHandle target, int width, int height) = 0;
    virtual void Clear(unsigned mask, Engine::Color color) = 0;
    // Reads a rectangle of the bound target as rows from the bottom up.
    virtual std::vector<std::uint8_t> ReadPixels(int x, int y, int width, int height, TextureFormat format) = 0;

    // Compiles a shader from its two stage bodies (without a version line). Throws
    // std::runtime_error with the compiler's message on failure.
    virtual GpuHandle CreateProgram(const std::string& name, const std::string& vertexBody,
                                    const std::string& fragmentBody) = 0;
    virtual void DestroyProgram(GpuHandle program) = 0;

    virtual void Draw(const DrawCall& call) = 0;

    // A frame starts drawing (before the screen is cleared).
    virtual void BeginFrame() {}
    // False while nothing reads what is drawn (a headless device that records nothing): the
    // pipeline then builds no geometry at all.
    virtual bool WantsGeometry() const { return true; }

    // Draw calls since the last ResetStats (batching counts in tests and benchmarks).
    int DrawCallCount() const { return drawCalls_; }
    void ResetStats() { drawCalls_ = 0; }

protected:
    void CountDraw() { ++drawCalls_; }

private:
    int drawCalls_ = 0;
};

} // namespace Brenso::Render
