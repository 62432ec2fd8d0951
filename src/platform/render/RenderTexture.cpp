// Off-screen render targets.
#include "platform/render/RenderTexture.h"

#include <stdexcept>

#include "platform/engine/Application.h"
#include "platform/render/Graphics.h"

namespace Brenso::Render {

namespace {
// Keeps one process-wide active target and creates GPU targets on first use. SetActive stores the
// pointer and binds at once; BindActive goes through Target and Ensure, so binding may also create
// the target. The pointer is not owned, and the destructor clears it when it matches.
RenderTexture* active = nullptr;
}

RenderTexture::RenderTexture(int width, int height, int depthBits)
    : width_(width), height_(height), depthBits_(depthBits)
{
    if (width <= 0 || height <= 0) {
        throw std::invalid_argument("render texture size must be positive");
    }
}

RenderTexture::~RenderTexture()
{
    if (active == this) {
        active = nullptr;
    }
    // Handles belong to the device generation that made them, so after a device change they are
    // not destroyed on the new device.
    if (target_ != 0 && generation_ == Graphics::DeviceGeneration()) {
        Graphics::Device().DestroyRenderTarget(target_);
        Graphics::Device().DestroyTexture(colour_);
    }
}

void RenderTexture::Ensure()
{
    if (target_ == 0 || generation_ != Graphics::DeviceGeneration()) {
        // Creation also fills colour_, so ColorTexture has to run Ensure before returning it.
        target_ = Graphics::Device().CreateRenderTarget(width_, height_, depthBits_, colour_);
        generation_ = Graphics::DeviceGeneration();
    }
}

GpuHandle RenderTexture::Target()
{
    Ensure();
    return target_;
}

GpuHandle RenderTexture::ColorTexture()
{
    Ensure();
    return colour_;
}

RenderTexture* RenderTexture::Active() { return active; }

void RenderTexture::SetActive(RenderTexture* target)
{
    active = target;
    BindActive();
}

void RenderTexture::BindActive()
{
    if (active != nullptr) {
        Graphics::Device().BindRenderTarget(active->Target(), active->Width(), active->Height());
    } else {
        Graphics::Device().BindRenderTarget(0, Engine::Application::ScreenWidth(), Engine::Application::ScreenHeight());
    }
}

} // namespace Brenso::Render
