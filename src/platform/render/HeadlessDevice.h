// A device without a GPU: keeps handles and counts draws. On request it records the current
// frame's draws (and their vertices) so tests can inspect what a frame would draw; the record
// starts anew with every frame, so it never grows with the length of a run. Recording nothing
// (the default) it asks for no geometry, and headless runs skip building it. Read-backs are
// blank (transparent black).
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
    std::vector<GpuVertex> vertices; // empty unless vertices are recorded
};

enum class HeadlessRecording {
    Nothing,  // draws are neither built nor recorded
    Draws,    // each draw call without its vertices
    Vertices, // each draw call with a copy of its vertices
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
    void BeginFrame() override { ClearRecord(); }
    bool WantsGeometry() const override { return recording_ != HeadlessRecording::Nothing; }

    // The draws since the current frame began (or since ClearRecord).
    const std::vector<RecordedDraw>& Draws() const { return draws_; }
    void ClearRecord() { draws_.clear(); }
    void SetRecording(HeadlessRecording recording) { recording_ = recording; }
    HeadlessRecording Recording() const { return recording_; }
    const std::string& ProgramName(GpuHandle program) const;

private:
    GpuHandle next_ = 1;
    GpuHandle boundTarget_ = 0;
    HeadlessRecording recording_ = HeadlessRecording::Nothing;
    std::vector<RecordedDraw> draws_;
    std::unordered_map<GpuHandle, std::string> programNames_;
};

} // namespace Brenso::Render
