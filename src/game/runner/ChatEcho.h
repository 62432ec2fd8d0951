// Writes every chat line the HUD's message stack takes, oldest first, as "chat: <name>: <text>".
// The stack holds the last three lines, newest first; what is new since the last look is what
// stands in front of the lines seen before.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace Brenso::Game::Runner {

class ChatEcho {
public:
    explicit ChatEcho(std::ostream& out) : out_(out) {}
    void Look();

private:
    // The fewest lines in front whose removal leaves the newest lines seen before.
    std::size_t FreshCount(const std::vector<std::string>& lines) const;

    std::ostream& out_;
    std::vector<std::string> seen_;
};

} // namespace Brenso::Game::Runner
