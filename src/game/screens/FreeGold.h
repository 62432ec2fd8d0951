// Free gold through a rewarded video, as the main menu and the shop offer it: the question before
// the video, and the gold a watched video brings to the player's record.
#pragma once

#include <optional>

#include "game/services/User.h"
#include "platform/ads/Reward.h"

namespace Brenso::Game::Manager {
class TextMeshObserver;
}

namespace Brenso::Game::Screens {

class FreeGold {
public:
    // Without the ads manager nothing; with no video loaded a new request; otherwise the yes/no
    // question whose "Watch" shows the video.
    static void Offer();
    // Adds the reward to the record, shows the new gold on `goldLabel` (when set) and writes the
    // record. Without a record nothing is added, shown or written.
    static void Credit(std::optional<Manager::User>& user, const Ads::Reward& reward,
                       Manager::TextMeshObserver* goldLabel);
};

} // namespace Brenso::Game::Screens
