// A device without a GPU: keeps handles and records every draw so tests can count and inspect
// what a frame would draw. Read-backs are blank (transparent black).
#pragma once

#include <unordered_map>

#include "platform/render/GpuDevice.h"

namespace Brenso::Render {

struct RecordedDraw {
    GpuHandle program = 0;
    GpuHandle target = 0;
    GpuHandle mainTexture = 0;
    int vertexCount = 0;
    int indexCount = 0;
    std::vector<GpuVertex> vertices;
};

class HeadlessDevice : public GpuDevice {
public:
    bool IsHeadless() const override { return true; }

    GpuHandle CreateTexture(int width, int height, TextureFormat format) override;
    void UploadTexture(GpuHandle, int, int, TextureFormat, const std::uint8_t*) override {}
    void DestroyTexture(GpuHandle) override {}
    GpuHandle CreateRenderTarget(int width, int height, int depthBits, GpuHandle& colour) override;
    void DestroyRenderTarget(GpuHandle) override {}
    void BindRenderTarget(GpuHandle target, int width, int height) override;
    void Clear(unsigned, Engine::Color) override {}
    std::vector<std::uint8_t> ReadPixels(int x, int y, int width, int height, TextureFormat format) override;
    GpuHandle CreateProgram(const std::string& name, const std::string&, const std::string&) override;
    void DestroyProgram(GpuHandle) override {}
    void Draw(const DrawCall& call) override;

    const std::vector<RecordedDraw>& Draws() const { return draws_; }
    void ClearRecord() { draws_.clear(); }
    // Whether vertices are copied into the record (off for benchmarks).
    void SetKeepVertices(bool keep) { keepVertices_ = keep; }
    const std::string& ProgramName(GpuHandle program) const;

private:
    GpuHandle next_ = 1;
    GpuHandle boundTarget_ = 0;
    bool keepVertices_ = true;
    std::vector<RecordedDraw> draws_;
    std::unordered_map<GpuHandle, std::string> programNames_;
};

} // namespace Brenso::Render
