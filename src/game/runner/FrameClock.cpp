/*
 * Paces a driver's loop: each call picks a step, fixed or measured since the last frame, feeds it
 * to the application and adds it to the total.
 */
#include "game/runner/FrameClock.h"

#include <thread>

#include "platform/engine/Application.h"

namespace Brenso::Game::Runner {

namespace {
constexpr float HeadlessFrame = 1.0f / 30.0f;
constexpr auto WindowFrame = std::chrono::milliseconds(16);
} // namespace

FrameClock::FrameClock(bool headless) : headless_(headless), last_(std::chrono::steady_clock::now()) {}

void FrameClock::Frame()
{
    float step = HeadlessFrame;
    if (!headless_) {
        // A frame already late does not wait here; its longer measured step carries the lost time.
        std::this_thread::sleep_until(last_ + WindowFrame);
        const auto now = std::chrono::steady_clock::now();
        step = std::chrono::duration<float>(now - last_).count();
        last_ = now;
    }
    Engine::Application::Frame(step);
    seconds_ += step;
}

} // namespace Brenso::Game::Runner
