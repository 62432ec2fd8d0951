// The render layer's frame system: opens the window (or stays headless), polls window and input
// events at the start of every frame and hands them to listeners (the toolkit's input), draws
// every camera in the frame's render step and presents the frame at its end. It also writes the
// screenshot that `--screenshot FILE --frames N` asks for.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/FrameSystem.h"

union SDL_Event;

namespace Brenso::Render {

class Window;

struct RenderOptions {
    bool headless = false;
    std::string title = "Brenso";
    // A window that is never shown (tests that want GL without a visible window).
    bool hiddenWindow = false;
};

class RenderSystem : public Engine::FrameSystem {
public:
    static RenderSystem& Instance();

    // Opens the window and the GL device (headless: the recording device) and registers with
    // the application loop. Uses the application's screen size. Returns false (and logs) when
    // no window could be made; the headless device then stays.
    bool Start(const RenderOptions& options);
    void Stop();
    bool IsStarted() const { return started_; }
    bool HasWindow() const { return window_ != nullptr; }

    void BeginFrame() override;
    void Render() override;
    void EndFrame() override;
    void Shutdown() override;

    using EventListener = std::function<void(const SDL_Event&)>;
    int AddEventListener(EventListener listener);
    void RemoveEventListener(int id);

    // After the `frames`-th rendered frame from now, the frame is written to `file` as PNG and
    // (unless told otherwise) the application quits. A headless run writes a blank picture.
    void RequestScreenshot(std::filesystem::path file, int frames, bool quitAfter = true);
    // Outcome of the last screenshot: true when the file was written.
    bool ScreenshotWritten() const { return screenshotWritten_; }

    // The screen's current contents as RGBA rows from the bottom up.
    std::vector<std::uint8_t> ReadScreen() const;

private:
    RenderSystem() = default;

    std::unique_ptr<Window> window_;
    bool started_ = false;
    std::vector<std::pair<int, EventListener>> listeners_;
    int nextListener_ = 1;
    std::filesystem::path screenshotFile_;
    int screenshotFramesLeft_ = 0;
    bool quitAfterScreenshot_ = true;
    bool screenshotWritten_ = false;
};

} // namespace Brenso::Render
