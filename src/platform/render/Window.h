// The SDL window with its OpenGL context (3.3 core on desktop, ES 3.0 on Android). A build without
// SDL has no window: constructing one throws.
#pragma once

#include <functional>
#include <memory>
#include <string>

struct SDL_Window;
union SDL_Event;

namespace Brenso::Render {

class GpuDevice;

class Window {
public:
    // Throws std::runtime_error when no window or context can be made.
    Window(const std::string& title, int width, int height, bool hidden);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    void Swap();
    // The GPU device that draws into this window's context.
    std::unique_ptr<GpuDevice> CreateDevice() const;
    // Hands every pending window and input event to `listener`; a close asks the application to
    // quit and a resize updates its screen size first.
    void PollEvents(const std::function<void(const SDL_Event&)>& listener);
    // Size of the drawable area in pixels.
    void DrawableSize(int& width, int& height) const;
    bool IsEmbeddedGl() const { return embedded_; }
    SDL_Window* Handle() const { return window_; }
    void* GlContext() const { return context_; }

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool embedded_ = false;
};

} // namespace Brenso::Render
