// Recording device for runs without a window.
#include "platform/render/HeadlessDevice.h"

namespace Brenso::Render {

// Stands in for a GPU by handing out handles from one rising counter, which starts at 1 because
// target 0 means the screen. Binding a target only notes it, and Draw stamps that note on what it
// records. The recording mode decides how much of each call is kept.
GpuHandle HeadlessDevice::CreateTexture(int, int, TextureFormat) { return next_++; }

GpuHandle HeadlessDevice::CreateRenderTarget(int, int, int, GpuHandle& colour)
{
    colour = next_++;
    return next_++;
}

void HeadlessDevice::BindRenderTarget(GpuHandle target, int, int) { boundTarget_ = target; }

std::vector<std::uint8_t> HeadlessDevice::ReadPixels(int, int, int width, int height, TextureFormat format)
{
    return std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * BytesPerPixel(format), 0);
}

GpuHandle HeadlessDevice::CreateProgram(const std::string& name, const std::string&, const std::string&)
{
    const GpuHandle handle = next_++;
    programNames_[handle] = name;
    return handle;
}

const std::string& HeadlessDevice::ProgramName(GpuHandle program) const
{
    // Static, so the reference returned for an unknown handle stays valid after the call.
    static const std::string none;
    auto found = programNames_.find(program);
    return found == programNames_.end() ? none : found->second;
}

void HeadlessDevice::Draw(const DrawCall& call)
{
    // Counted before the mode is checked, so the count rises even when nothing is recorded.
    CountDraw();
    if (recording_ == HeadlessRecording::Nothing) {
        return;
    }
    RecordedDraw record;
    record.program = call.program;
    record.target = boundTarget_;
    for (const TextureBinding& binding : call.textures) {
        if (binding.sampler == "_MainTex") {
            record.mainTexture = binding.texture;
        }
    }
    record.vertexCount = call.vertexCount;
    record.indexCount = call.indexCount;
    if (recording_ == HeadlessRecording::Vertices) {
        // The copy keeps the record readable after the caller reuses its vertex buffer.
        record.vertices.assign(call.vertices, call.vertices + call.vertexCount);
    }
    draws_.push_back(std::move(record));
}

} // namespace Brenso::Render
