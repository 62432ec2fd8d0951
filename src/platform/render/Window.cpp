// SDL window and GL context.
#include "platform/render/Window.h"

#include <SDL.h>

#include <stdexcept>

#include "platform/engine/Application.h"
#include "platform/render/GlDevice.h"

namespace Brenso::Render {

// Brings up SDL video, a window and an OpenGL context in that order, and takes them down in
// reverse. The constructor either leaves all three in place or undoes its own steps before it
// throws, because no destructor runs for an object whose constructor threw. Afterwards
// CreateDevice supplies the device that draws into the context, Swap presents what was drawn, and
// PollEvents empties SDL's queue while keeping the application's quit request and screen size up
// to date.
Window::Window(const std::string& title, int width, int height, bool hidden)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        throw std::runtime_error(std::string("SDL video: ") + SDL_GetError());
    }
#ifdef __ANDROID__
    embedded_ = true;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
#endif
    // SDL uses these attributes when it creates the window and the context, so all of them have to
    // be set before either call.
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // No high-DPI back buffer: mouse coordinates then come in the same pixels the frame has.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE;
    if (hidden) {
        flags |= SDL_WINDOW_HIDDEN;
    }
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (window_ == nullptr) {
        // Copied before the cleanup, since the SDL calls that follow may replace the current error
        // text.
        const std::string error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error("SDL window: " + error);
    }
    context_ = SDL_GL_CreateContext(window_);
    if (context_ == nullptr) {
        const std::string error = SDL_GetError();
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error("OpenGL context: " + error);
    }
    // The engine paces frames itself.
    SDL_GL_SetSwapInterval(0);
}

Window::~Window()
{
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void Window::Swap() { SDL_GL_SwapWindow(window_); }

void Window::DrawableSize(int& width, int& height) const { SDL_GL_GetDrawableSize(window_, &width, &height); }

// The device learns only whether the context is ES; SDL_GL_CreateContext already made that context
// current on the constructing thread.
std::unique_ptr<GpuDevice> Window::CreateDevice() const { return std::make_unique<GlDevice>(embedded_); }

void Window::PollEvents(const std::function<void(const SDL_Event&)>& listener)
{
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) {
            Engine::Application::Quit();
        } else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            int width = 0, height = 0;
            // Asks for the size in pixels, as the event itself carries the size in window units.
            DrawableSize(width, height);
            Engine::Application::SetScreenSize(width, height);
        }
        listener(event);
    }
}

} // namespace Brenso::Render
