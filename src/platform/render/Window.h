// The SDL window with its OpenGL context (3.3 core on desktop, ES 3.0 on Android).
#pragma once

#include <string>

struct SDL_Window;

namespace Brenso::Render {

class Window {
public:
    // Throws std::runtime_error when no window or context can be made.
    Window(const std::string& title, int width, int height, bool hidden);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    void Swap();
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
