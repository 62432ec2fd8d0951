// Hands work from any thread to the main thread. Posted actions run once a frame, in post order,
// at the start of the frame's updates; an action posted while draining runs next frame.
#pragma once

#include <functional>

namespace Brenso::Engine {

class Dispatcher {
public:
    static void Post(std::function<void()> action);
    // Runs what was posted so far; exceptions are logged. Called by the application loop.
    static void Drain();
    static void Clear();
};

} // namespace Brenso::Engine
