// Current drawing device.
#include "platform/render/Graphics.h"

namespace Brenso::Render {

namespace {
// Holds one owned device and lends it out by reference. Replacing it destroys the previous device,
// so a reference from Device() must not be kept across a swap. The recording mode is stored apart
// from the device, so it carries over to each headless device made later.
HeadlessRecording headlessRecording = HeadlessRecording::Nothing;

std::unique_ptr<GpuDevice> MakeHeadless()
{
    auto device = std::make_unique<HeadlessDevice>();
    device->SetRecording(headlessRecording);
    return device;
}

std::unique_ptr<GpuDevice>& Current()
{
    static std::unique_ptr<GpuDevice> device = MakeHeadless();
    return device;
}
int generation = 1;
} // namespace

GpuDevice& Graphics::Device() { return *Current(); }

void Graphics::SetDevice(std::unique_ptr<GpuDevice> device)
{
    Current() = std::move(device);
    // Code that remembers this number can tell later that its handles came from an earlier device.
    ++generation;
}

void Graphics::ResetToHeadless() { SetDevice(MakeHeadless()); }

int Graphics::DeviceGeneration() { return generation; }

void Graphics::SetHeadlessRecording(HeadlessRecording recording)
{
    headlessRecording = recording;
    if (auto* headless = dynamic_cast<HeadlessDevice*>(Current().get()))
        headless->SetRecording(recording);
}

HeadlessRecording Graphics::HeadlessRecordingMode() { return headlessRecording; }

} // namespace Brenso::Render
