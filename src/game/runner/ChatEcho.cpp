/*
 * Writes chat messages reported by CameraUI to a stream, one flushed line each, from construction
 * to destruction. The stream must outlive the object.
 */
#include "game/runner/ChatEcho.h"

#include <ostream>
#include <string>

#include "game/screens/CameraUI.h"

namespace Brenso::Game::Runner {

ChatEcho::ChatEcho(std::ostream& out) : out_(out)
{
    Screens::CameraUI::SetMessageListener([this](const std::string& taken) {
        std::string line = taken;
        // Drops one trailing newline, because std::endl adds its own.
        if (!line.empty() && line.back() == '\n')
            line.pop_back();
        out_ << "chat: " << line << std::endl;
    });
}

// The listener captures this, so it must not stay registered after destruction.
ChatEcho::~ChatEcho() { Screens::CameraUI::SetMessageListener(nullptr); }

} // namespace Brenso::Game::Runner
