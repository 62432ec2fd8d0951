// A build without SDL has no display: no window opens, so the render system stays on the
// headless device.
#include "platform/render/Window.h"

#include <stdexcept>

#include "platform/render/GpuDevice.h"

namespace Brenso::Render {

Window::Window(const std::string&, int, int, bool) { throw std::runtime_error("this build has no display"); }

Window::~Window() = default;

void Window::Swap() {}

void Window::DrawableSize(int& width, int& height) const { width = height = 0; }

std::unique_ptr<GpuDevice> Window::CreateDevice() const { return nullptr; }

void Window::PollEvents(const std::function<void(const SDL_Event&)>&) {}

} // namespace Brenso::Render
