// Current drawing device.
#include "platform/render/Graphics.h"

#include "platform/render/HeadlessDevice.h"

namespace Brenso::Render {

namespace {
std::unique_ptr<GpuDevice>& Current()
{
    static std::unique_ptr<GpuDevice> device = std::make_unique<HeadlessDevice>();
    return device;
}
int generation = 1;
} // namespace

GpuDevice& Graphics::Device() { return *Current(); }

void Graphics::SetDevice(std::unique_ptr<GpuDevice> device)
{
    Current() = std::move(device);
    ++generation;
}

void Graphics::ResetToHeadless() { SetDevice(std::make_unique<HeadlessDevice>()); }

int Graphics::DeviceGeneration() { return generation; }

} // namespace Brenso::Render
