// Window, events, frame drawing and presentation.
#include "platform/render/RenderSystem.h"

#include <algorithm>

#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/render/Graphics.h"
#include "platform/render/ImageCodec.h"
#include "platform/render/ImmediateGui.h"
#include "platform/render/RenderPipeline.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Window.h"

namespace Brenso::Render {

// Ties the window, its GL device and the immediate-mode interface to the application loop. Start
// fills window_ or leaves it null, and that pointer then decides whether events are polled, the
// interface drawn and buffers swapped. In a frame, events go to the interface first and then to
// the listeners, RenderPipeline draws the cameras, the interface goes on top, and EndFrame reads a
// due screenshot before it swaps.
RenderSystem& RenderSystem::Instance()
{
    static RenderSystem system;
    return system;
}

bool RenderSystem::Start(const RenderOptions& options)
{
    // A second Start begins afresh, so the system is not registered with the application twice.
    Stop();
    bool ok = true;
    if (!options.headless && !Engine::Application::IsHeadless()) {
        try {
            window_ = std::make_unique<Window>(options.title, Engine::Application::ScreenWidth(),
                                               Engine::Application::ScreenHeight(), options.hiddenWindow);
            Graphics::SetDevice(window_->CreateDevice());
            int width = 0, height = 0;
            window_->DrawableSize(width, height);
            // The drawable can differ in pixels from the requested size, as on high-density
            // screens; screen binding and ReadScreen both use the application's size, so it must
            // be the real one.
            Engine::Application::SetScreenSize(width, height);
            ImmediateGui::Open(*window_);
        } catch (const std::exception& error) {
            Engine::Log::Error(std::string("No window: ") + error.what());
            window_.reset();
            ok = false;
        }
    }
    // Reached by a headless run and after a failure above; both still register and run frames, and
    // only the return value tells them apart.
    if (!window_) {
        Graphics::ResetToHeadless();
    }
    Engine::Application::AddSystem(this);
    started_ = true;
    return ok;
}

void RenderSystem::Stop()
{
    if (!started_) {
        return;
    }
    Engine::Application::RemoveSystem(this);
    RenderTexture::SetActive(nullptr);
    // GPU objects belong to the context: drop the interface and the device before the window goes.
    ImmediateGui::Close();
    Graphics::ResetToHeadless();
    window_.reset();
    started_ = false;
}

void RenderSystem::Shutdown()
{
    // The application forgets its systems on shut-down; release the window with it.
    ImmediateGui::Close();
    Graphics::ResetToHeadless();
    window_.reset();
    // A later Stop now returns at once instead of removing a registration that is already gone.
    started_ = false;
}

void RenderSystem::BeginFrame()
{
    if (!window_) {
        return;
    }
    window_->PollEvents([this](const SDL_Event& event) {
        // A click or key on the immediate-mode interface is its own, not the scene's.
        if (ImmediateGui::ProcessEvent(event))
            return;
        // Listeners may remove themselves while handling an event.
        const auto listeners = listeners_;
        // Because of the copy, a listener added during this event first hears the next one.
        for (const auto& [id, listener] : listeners) {
            listener(event);
        }
    });
}

void RenderSystem::Render()
{
    RenderPipeline::RenderFrame();
    if (window_ && ImmediateGui::IsOpen()) {
        RenderTexture::SetActive(nullptr);
        Graphics::Device().BindRenderTarget(0, Engine::Application::ScreenWidth(), Engine::Application::ScreenHeight());
        ImmediateGui::DrawFrame();
    }
}

void RenderSystem::EndFrame()
{
    // Zero means no request is pending. With 3 frames asked for, the count goes to 2, 1, 0 and the
    // third EndFrame writes the file.
    if (screenshotFramesLeft_ > 0 && --screenshotFramesLeft_ == 0) {
        RenderTexture::SetActive(nullptr);
        // The read must precede Swap, after which the back buffer's contents are undefined.
        const std::vector<std::uint8_t> pixels = ReadScreen();
        screenshotWritten_ = WritePng(screenshotFile_, Engine::Application::ScreenWidth(),
                                      Engine::Application::ScreenHeight(), TextureFormat::RGBA32, pixels);
        if (!screenshotWritten_) {
            Engine::Log::Error("Cannot write screenshot " + screenshotFile_.string());
        }
        // A failed write quits too, so an unattended run still ends.
        if (quitAfterScreenshot_) {
            Engine::Application::Quit();
        }
    }
    if (window_) {
        window_->Swap();
    }
}

int RenderSystem::AddEventListener(EventListener listener)
{
    listeners_.emplace_back(nextListener_, std::move(listener));
    return nextListener_++;
}

void RenderSystem::RemoveEventListener(int id)
{
    listeners_.erase(
        std::remove_if(listeners_.begin(), listeners_.end(), [id](const auto& entry) { return entry.first == id; }),
        listeners_.end());
}

void RenderSystem::RequestScreenshot(std::filesystem::path file, int frames, bool quitAfter)
{
    screenshotFile_ = std::move(file);
    quitAfterScreenshot_ = quitAfter;
    // At least 1, since EndFrame takes 0 as no request; a new request replaces a pending one.
    screenshotFramesLeft_ = std::max(1, frames);
    screenshotWritten_ = false;
}

std::vector<std::uint8_t> RenderSystem::ReadScreen() const
{
    Graphics::Device().BindRenderTarget(0, Engine::Application::ScreenWidth(), Engine::Application::ScreenHeight());
    return Graphics::Device().ReadPixels(0, 0, Engine::Application::ScreenWidth(), Engine::Application::ScreenHeight(),
                                         TextureFormat::RGBA32);
}

} // namespace Brenso::Render
