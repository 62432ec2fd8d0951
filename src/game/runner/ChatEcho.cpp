#include "game/runner/ChatEcho.h"

#include <algorithm>
#include <ostream>

#include "game/screens/CameraUI.h"

namespace Brenso::Game::Runner {

void ChatEcho::Look()
{
    const Screens::CameraUI* hud = Screens::CameraUI::Instance();
    std::vector<std::string> lines;
    if (hud)
        for (const std::string& line : hud->stackMsg)
            lines.push_back(line);
    const std::size_t fresh = FreshCount(lines);
    for (std::size_t i = fresh; i-- > 0;) {
        std::string line = lines[i];
        if (!line.empty() && line.back() == '\n')
            line.pop_back();
        out_ << "chat: " << line << std::endl;
    }
    seen_ = std::move(lines);
}

std::size_t ChatEcho::FreshCount(const std::vector<std::string>& lines) const
{
    for (std::size_t fresh = 0; fresh <= lines.size(); ++fresh) {
        const std::size_t kept = lines.size() - fresh;
        if (kept > seen_.size())
            continue;
        if (kept < seen_.size() && lines.size() < static_cast<std::size_t>(Screens::CameraUI::MESSAGE_LINES))
            continue; // lines drop out only from a full stack
        if (std::equal(lines.begin() + static_cast<std::ptrdiff_t>(fresh), lines.end(), seen_.begin()))
            return fresh;
    }
    return lines.size();
}

} // namespace Brenso::Game::Runner
