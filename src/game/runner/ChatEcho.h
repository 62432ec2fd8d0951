// Writes every chat line the HUD takes, in the order it takes them, as "chat: <name>: <text>".
// Lines are heard as they come rather than read from the HUD's stack, which keeps only the last
// three: a slow frame can bring more than that at once.
#pragma once

#include <iosfwd>

namespace Brenso::Game::Runner {

class ChatEcho {
public:
    // Listens while it lives.
    explicit ChatEcho(std::ostream& out);
    ~ChatEcho();
    ChatEcho(const ChatEcho&) = delete;
    ChatEcho& operator=(const ChatEcho&) = delete;

private:
    std::ostream& out_;
};

} // namespace Brenso::Game::Runner
