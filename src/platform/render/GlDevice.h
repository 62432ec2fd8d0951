// OpenGL 3.3 core device (a GL context must be current). Shader bodies are written in the subset
// that GLSL 3.30 and GLSL ES 3.00 share; the device puts the version line in front.
#pragma once

#include <string>
#include <unordered_map>

#include "platform/render/GpuDevice.h"

namespace Brenso::Render {

class GlDevice : public GpuDevice {
public:
    // `embedded`: the context is OpenGL ES 3.0 (Android); otherwise desktop 3.3 core.
    explicit GlDevice(bool embedded);
    ~GlDevice() override;

    bool IsHeadless() const override { return false; }

    GpuHandle CreateTexture(int width, int height, TextureFormat format) override;
    void UploadTexture(GpuHandle texture, int width, int height, TextureFormat format,
                       const std::uint8_t* pixels) override;
    void DestroyTexture(GpuHandle texture) override;
    GpuHandle CreateRenderTarget(int width, int height, int depthBits, GpuHandle& colour) override;
    void DestroyRenderTarget(GpuHandle target) override;
    void BindRenderTarget(GpuHandle target, int width, int height) override;
    void Clear(unsigned mask, Engine::Color color) override;
    std::vector<std::uint8_t> ReadPixels(int x, int y, int width, int height, TextureFormat format) override;
    GpuHandle CreateProgram(const std::string& name, const std::string& vertexBody,
                            const std::string& fragmentBody) override;
    void DestroyProgram(GpuHandle program) override;
    void Draw(const DrawCall& call) override;

private:
    int UniformLocation(GpuHandle program, const std::string& name);

    bool embedded_;
    unsigned vertexArray_ = 0;
    unsigned vertexBuffer_ = 0;
    unsigned indexBuffer_ = 0;
    std::unordered_map<GpuHandle, unsigned> depthBuffers_; // render target -> depth renderbuffer
    std::unordered_map<GpuHandle, std::unordered_map<std::string, int>> uniformLocations_;
};

} // namespace Brenso::Render
