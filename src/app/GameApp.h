// GameApp: the game executable's composition root. It reads the command line, starts the engine
// and the layers that take part in every frame (window and rendering, input, touch controls,
// sound, room service), and runs what the command line asks for.
#pragma once

#include <string>
#include <vector>

namespace Brenso::App {

class GameApp {
public:
    // Returns the process exit code: 0 after a run, 2 for an unreadable level or script, 64 for a
    // malformed command line.
    static int Main(const std::vector<std::string>& arguments);
};

} // namespace Brenso::App
