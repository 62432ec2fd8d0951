// ImmediateGui: the developers' immediate-mode interface (Dear ImGui) over the window. The render
// system opens it with the window and closes it before the window goes; each frame, after the
// cameras, it runs the registered passes, whose widget calls make up that frame's interface, and
// draws the result over the scene. Without a window (headless) it stays closed and no pass runs.
#pragma once

#include <functional>
#include <utility>
#include <vector>

union SDL_Event;

namespace Brenso::Render {

class Window;

class ImmediateGui {
public:
    using Pass = std::function<void()>;

    // Passes run in the order they were added; a pass may remove itself or add others while it runs.
    static int AddPass(Pass pass);
    static void RemovePass(int id);
    static bool IsOpen();

    // The render system's side: the window's lifetime, its events and the frame's drawing.
    static void Open(Window& window);
    static void Close();
    // True when the interface takes this event for itself (a press over one of its widgets).
    static bool ProcessEvent(const SDL_Event& event);
    static void DrawFrame();
};

} // namespace Brenso::Render
