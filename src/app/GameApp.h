// GameApp: the game executable's composition root. It reads the command line, starts the engine
// and the layers that take part in every frame (window and rendering, input, touch controls,
// sound, room service), and runs what the command line asks for.
#pragma once

#include <string>
#include <vector>

namespace Brenso::App {

class GameApp {
public:
    // Returns the process exit code: 0 after a run, 1 for a user-action script with a step that
    // failed or an online run whose players never met, 2 for an unreadable level or script (or an
    // entry scene that cannot be loaded), 64 for a malformed command line.
    static int Main(const std::vector<std::string>& arguments);
};

} // namespace Brenso::App
